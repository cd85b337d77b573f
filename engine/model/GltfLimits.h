#pragma once
// What a model file may claim before the reader refuses it. Generous for the
// game's own art (a few thousand vertices, a dozen levels of bones) and for
// anything a phone can draw; small enough that a hostile file cannot make the
// reader allocate gigabytes or recurse off the end of the stack.

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr uint64_t kMaxGltfFileBytes = 64ull << 20;
// Elements of one accessor, and vertices times blend shapes of one primitive.
inline constexpr size_t kMaxGltfElements = size_t{1} << 24;
// Levels of children below a root node.
inline constexpr int kMaxGltfNodeDepth = 128;
// Nesting of the JSON part (glTF itself needs about eight; the rest is extras).
inline constexpr size_t kMaxGltfJsonDepth = 32;

}  // namespace engine
