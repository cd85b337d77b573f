/*
 * Groups the page rows by story id and orders each group by page; the lists point into List.
 */
#include "game/data/MasterStory.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace pomra {

bool MasterStory::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  for (const auto& row : List) _dic[row.id].push_back(&row);
  // The sort is stable, so rows with the same page number keep their data order.
  for (auto& [id, pages] : _dic)
    std::stable_sort(pages.begin(), pages.end(), [](const auto* a, const auto* b) { return a->page < b->page; });
  return true;
}

const MasterStory::PageList& MasterStory::Get(int id) const {
  auto it = _dic.find(id);
  if (it == _dic.end()) {
    engine::Log::Error(_source + ": story " + std::to_string(id) + " has no pages");
    // Static, because the caller gets a reference that must outlive this call.
    static const PageList kNone;
    return kNone;
  }
  return it->second;
}

}  // namespace pomra
