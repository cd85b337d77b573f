#pragma once
// The one index builder of the master tables: key → row number, walked in
// data order. A key given twice is a data error naming the later row, its key
// member and the first row; the index is then left empty.

#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/frame/EnumNames.h"

namespace pomra {

// How a key reads in a message: 1, "Idle01", 1 (AttackBoostBig).
inline std::string KeyText(int key) { return std::to_string(key); }
inline std::string KeyText(const std::string& key) { return "\"" + key + "\""; }
template <class E>
requires std::is_enum_v<E> std::string KeyText(E key) {
  return std::to_string(static_cast<long long>(key)) + " (" + std::string(ToString(key)) + ")";
}

// `rowError(row, field, message)` words an error the table's way (MasterBase::RowError).
template <class Row, class Key, class Compare, class KeyOf, class RowError>
bool IndexRows(const std::vector<Row>& rows, const char* field, KeyOf keyOf, std::map<Key, size_t, Compare>& index,
               RowError rowError, std::vector<std::string>& errors) {
  index.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    auto [it, added] = index.emplace(keyOf(rows[i]), i);
    if (added) continue;
    errors.push_back(rowError(
        i, field, "duplicate key " + KeyText(it->first) + ", first in rows[" + std::to_string(it->second) + "]"));
    index.clear();
    return false;
  }
  return true;
}

}  // namespace pomra
