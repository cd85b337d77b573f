#pragma once
// A list of key/value pairs as stored in data, turned into a dictionary on
// first use. Users declare their own pair type (derived from KeyAndValue) so
// that the stored member names stay theirs.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Log.h"

namespace pomra {

template <class K, class V>
struct KeyAndValue {
  K Key{};
  V Value{};

  KeyAndValue() = default;
  KeyAndValue(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}
  explicit KeyAndValue(const std::pair<const K, V>& pair) : Key(pair.first), Value(pair.second) {}

  void Serialize(engine::Archive& ar) { ar("Key", Key)("Value", Value); }
};

template <class K, class V, class Pair = KeyAndValue<K, V>>
class TableBase {
 public:
  std::vector<Pair> list;

  // The dictionary of `list`, built on the first call and kept (later changes
  // to `list` are not seen). A repeated key is a data error: it is logged, no
  // dictionary is kept, and an empty one is returned.
  const std::map<K, V>& GetTable() const {
    if (_built) return _table;
    std::string error;
    if (!Build(&error)) {
      engine::Log::Error(error);
      static const std::map<K, V> kEmpty;
      return kEmpty;
    }
    return _table;
  }

  const std::vector<Pair>& GetList() const { return list; }

  // Builds the dictionary now; false with `error` naming the pair on a repeated key.
  bool Build(std::string* error) const {
    if (_built) return true;
    std::map<K, V> table;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!table.emplace(list[i].Key, list[i].Value).second) {
        if (error) *error = "list[" + std::to_string(i) + "].Key: duplicate key " + KeyText(list[i].Key);
        return false;
      }
    }
    _table = std::move(table);
    _built = true;
    return true;
  }

  void Serialize(engine::Archive& ar) { ar("list", list); }

 private:
  template <class T>
  static std::string KeyText(const T& key) {
    if constexpr (std::is_enum_v<T>)
      return std::to_string(static_cast<long long>(key));
    else if constexpr (std::is_arithmetic_v<T>)
      return std::to_string(key);
    else if constexpr (std::is_convertible_v<T, std::string>)
      return "\"" + std::string(key) + "\"";
    else
      return "(value)";
  }

  mutable std::map<K, V> _table;
  mutable bool _built = false;
};

}  // namespace pomra
