/*
 * Finds a glyph by hashing its packed key to a slot and stepping on to the next slot until the key
 * or a free one turns up. Slots hold indices into the store, so growing moves slots but not glyph
 * numbers. Entries go only all at once, so a free slot proves a key is absent.
 */
#include "engine/ui/GlyphTable.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr uint64_t kFree = ~uint64_t{0};
}

GlyphTable::GlyphTable() {
  // Half full at most, so a probe ends after a slot or two.
  _keys.assign(kRoom * 2, kFree);
  _indices.assign(kRoom * 2, 0);
  _store.reserve(kRoom);
}

uint64_t GlyphTable::Key(uint32_t codepoint, int pixelSize, bool bold) {
  // Codepoint in the low 32 bits, size above it, bold in the top bit.
  return uint64_t{codepoint} | (uint64_t{static_cast<uint32_t>(pixelSize)} << 32) | (uint64_t{bold} << 63);
}

size_t GlyphTable::SlotOf(uint64_t key) const {
  // The mask works as a remainder only while the slot count is a power of two, which doubling
  // preserves.
  const size_t mask = _keys.size() - 1;  // a power of two
  size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (_keys[slot] != kFree && _keys[slot] != key) slot = (slot + 1) & mask;
  return slot;
}

const GlyphInfo* GlyphTable::Find(uint32_t codepoint, int pixelSize, bool bold) const {
  const size_t slot = SlotOf(Key(codepoint, pixelSize, bold));
  return _keys[slot] == kFree ? nullptr : &_store[_indices[slot]];
}

const GlyphInfo& GlyphTable::Add(uint32_t codepoint, int pixelSize, bool bold, const GlyphInfo& glyph) {
  // Growth comes before SlotOf(), since it changes where keys belong. With 8192 slots, the 4097th
  // glyph triggers it.
  if ((_store.size() + 1) * 2 > _keys.size()) Grow();
  const uint64_t key = Key(codepoint, pixelSize, bold);
  const size_t slot = SlotOf(key);
  _keys[slot] = key;
  _indices[slot] = static_cast<uint32_t>(_store.size());
  _store.push_back(glyph);
  return _store.back();
}

void GlyphTable::Grow() {
  std::vector<uint64_t> keys;
  keys.swap(_keys);
  std::vector<uint32_t> indices;
  indices.swap(_indices);
  _keys.assign(keys.size() * 2, kFree);
  _indices.assign(keys.size() * 2, 0);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == kFree) continue;
    const size_t slot = SlotOf(keys[i]);
    _keys[slot] = keys[i];
    _indices[slot] = indices[i];
  }
}

void GlyphTable::Clear() {
  // Old indices may stay: they are read only for slots with a key.
  std::fill(_keys.begin(), _keys.end(), kFree);
  _store.clear();
}

}  // namespace engine::ui
