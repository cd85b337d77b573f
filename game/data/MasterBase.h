#pragma once
// The generic base of the master tables: the rows in data order, read from a
// JSON document {"rows": [ ... ]}, and the hook that builds each table's
// lookups right after loading.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Json.h"
#include "game/data/TableIndex.h"

namespace pomra {

template <class E>
class MasterBase {
 public:
  using Entity = E;

  MasterBase() = default;
  virtual ~MasterBase() = default;
  // Lookups point into List: a copy would point into the original.
  MasterBase(const MasterBase&) = delete;
  MasterBase& operator=(const MasterBase&) = delete;
  MasterBase(MasterBase&&) = default;
  MasterBase& operator=(MasterBase&&) = default;

  // The rows in data order. Shared and read-only once loaded.
  std::vector<E> List;

  // Reads the rows (unknown members are errors) and builds the lookups.
  // On failure `errors` name the source, the row and the field, and the
  // table is left empty.
  bool LoadFromText(std::string_view text, const std::string& source, std::vector<std::string>& errors) {
    _source = source;
    List.clear();
    Document doc;
    if (!engine::ReadJson(text, doc, source, errors)) return false;
    if (doc.rows.empty()) {
      errors.push_back(source + ": rows: the table has no rows");
      return false;
    }
    List = std::move(doc.rows);
    if (!OnLoad(errors)) {
      List.clear();
      return false;
    }
    return true;
  }

  bool OnLoad(std::vector<std::string>& errors) { return CreateDic(errors); }

  // Where the rows came from (for messages).
  const std::string& source() const { return _source; }

 protected:
  // Builds the table's lookups from List. A table with keys reports a repeated
  // key through RowError and returns false.
  virtual bool CreateDic(std::vector<std::string>& errors) { return true; }

  std::string RowError(size_t row, const char* field, const std::string& message) const {
    return _source + ": rows[" + std::to_string(row) + "]." + field + ": " + message;
  }

  // Indexes List by a unique key (see TableIndex.h); `field` is the key member.
  template <class Key, class Compare, class KeyOf>
  bool IndexByKey(const char* field, KeyOf keyOf, std::map<Key, size_t, Compare>& index,
                  std::vector<std::string>& errors) const {
    return IndexRows(
        List, field, keyOf, index,
        [this](size_t row, const char* f, const std::string& message) { return RowError(row, f, message); }, errors);
  }

  std::string _source;

 private:
  struct Document {
    std::vector<E> rows;
    void Serialize(engine::Archive& ar) { ar("rows", rows); }
  };
};

}  // namespace pomra
