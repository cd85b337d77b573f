#pragma once
// Tags as numbers: a tag name is looked up once, where it is first named
// (an object's tag set, a constant of the game), and objects and colliders
// carry the number. Comparing two tags is comparing two numbers, which hit
// tests and physics steps do for every collider.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Tag {
 public:
  Tag() = default;  // "Untagged"
  explicit Tag(std::string_view name);
  uint32_t id() const { return _id; }
  const std::string& name() const;
  // Where a name is wanted (older callers, logs).
  operator const std::string&() const { return name(); }
  bool operator==(const Tag&) const = default;

 private:
  uint32_t _id = 0;
};

inline bool operator==(const std::string& name, const Tag& tag) { return tag.name() == name; }
inline bool operator==(const Tag& tag, const std::string& name) { return tag.name() == name; }

}  // namespace engine
