/*
 * Deals each point's lines like a shuffled deck: CreateDic builds one pile per distinct key, and
 * Get takes the front line and refills the pile when it runs out. The piles hold pointers into
 * List, so List must not change without CreateDic running again.
 */
#include "game/data/MasterHomeMessage.h"

#include <algorithm>

namespace pomra {

bool MasterHomeMessage::CreateDic(std::vector<std::string>& errors) {
  _keyList.clear();
  _randomLists.clear();
  for (const auto& row : List) {
    const Key& key = row.GetKey();
    if (std::find(_keyList.begin(), _keyList.end(), key) != _keyList.end()) continue;
    _keyList.push_back(key);
    InitRandomList(key, nullptr);
  }
  return true;
}

void MasterHomeMessage::InitRandomList(const Key& key, const MasterHomeMessageEntity* last) {
  auto& list = _randomLists[key];
  list.clear();
  for (const auto& row : List)
    if (row.GetKey() == key && &row != last) list.push_back(&row);
  ShuffleWith(random(), list);
  if (last) {
    // Not first, so that a new cycle does not repeat the line just said.
    int at = random().Range(1, static_cast<int>(list.size()));
    // With a single line the rest is empty, so the upper bound is 0 and the clamp forces 0: that
    // line simply repeats.
    at = std::clamp(at, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, last);
  }
}

MasterHomeMessage::Key MasterHomeMessage::ChooseKey(int chapter, int area) const {
  for (int c = chapter; c >= 0; --c)
    for (int a = area; a >= 1; --a)
      if (std::find(_keyList.begin(), _keyList.end(), Key(c, a)) != _keyList.end()) return Key(c, a);
  // No point matched. This key has no pile, so Get finds nothing and returns null.
  return Key(chapter, area);
}

const MasterHomeMessageEntity* MasterHomeMessage::Get(int chapter, int area) {
  Key key = ChooseKey(chapter, area);
  auto it = _randomLists.find(key);
  if (it == _randomLists.end() || it->second.empty()) return nullptr;
  const MasterHomeMessageEntity* row = it->second.front();
  it->second.erase(it->second.begin());
  // Refilled at once, with the line just dealt as last, so the pile is not left empty for the next
  // call.
  if (it->second.empty()) InitRandomList(key, row);
  return row;
}

}  // namespace pomra
