#pragma once
// The heroine's lines on the home screen, by point of progress (chapter,
// area). Each point deals its lines in a shuffled cycle; a point without lines
// of its own falls back to the nearest earlier point that has some.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Archive.h"
#include "game/data/EscapedText.h"
#include "game/data/MasterBase.h"

namespace pomra {

struct MasterHomeMessageEntity {
  using Key = std::pair<int, int>;  // (chapter, area)

  int id = 0;
  int chapter = 0;
  int area = 0;
  std::string motionName;  // a MasterPlayerMotionPreset row, or empty
  std::string text;        // backslash-n for line breaks

  void Serialize(engine::Archive& ar) {
    ar("id", id).Required("chapter", chapter).Required("area", area)("motionName", motionName)("text", text);
  }

  const Key& GetKey() const {
    if (!_key) _key = Key(chapter, area);
    return *_key;
  }
  const std::string& GetEscapedText() const { return _escapedText.Get(text); }

 private:
  mutable std::optional<Key> _key;
  EscapedTextCache _escapedText;
};

// The draws the cycles use; the game's is the shared seeded generator.
class HomeMessageRandom {
 public:
  virtual ~HomeMessageRandom() = default;
  virtual float Range(float startInclude, float endInclude) = 0;
  virtual int Range(int startInclude, int endExclusive) = 0;
  // The shared generator (PomraRandom's static draws).
  static HomeMessageRandom& Shared();
};

class MasterHomeMessage : public MasterBase<MasterHomeMessageEntity> {
 public:
  static constexpr const char* NAME = "MasterHomeMessage";
  using Key = MasterHomeMessageEntity::Key;

  // The next line for that progress, or null when no point up to it has lines.
  const MasterHomeMessageEntity* Get(int chapter, int area);

  // Distinct keys in order of first appearance.
  const std::vector<Key>& KeyList() const { return _keyList; }
  // Tests deal from their own generator; null restores the shared one.
  void SetRandom(HomeMessageRandom* random) { _random = random; }

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  Key ChooseKey(int chapter, int area) const;
  void InitRandomList(const Key& key, const MasterHomeMessageEntity* last);
  HomeMessageRandom& random() { return _random ? *_random : HomeMessageRandom::Shared(); }

  std::vector<Key> _keyList;
  std::map<Key, std::vector<const MasterHomeMessageEntity*>> _randomLists;
  HomeMessageRandom* _random = nullptr;
};

// In-place shuffle of the shared rule: for each i, j = i + trunc(u x (n - i))
// with u drawn from [0, 1] (j = n taken as n - 1).
template <class T>
void ShuffleWith(HomeMessageRandom& random, std::vector<T>& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    float u = random.Range(0.0f, 1.0f);
    int j = i + static_cast<int>(u * static_cast<float>(n - i));
    if (j >= n) j = n - 1;
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}

}  // namespace pomra
