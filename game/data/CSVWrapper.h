#pragma once
// The rows of one comma-separated text file, for development tools. Fields are
// split at every comma (no quoting, no trimming, empty fields kept); row 0 is
// the header of field names.

#include <string>
#include <vector>

namespace pomra {

class CSVWrapper {
 public:
  explicit CSVWrapper(const std::string& path);

  // The file's name without folder and extension.
  const std::string& Name() const { return _name; }
  int RowCount() const { return static_cast<int>(_rows.size()); }
  // Index 0 .. RowCount() - 1; anything else throws std::out_of_range.
  const std::vector<std::string>& GetRow(int index) const;
  const std::vector<std::string>& GetFieldNames() const { return GetRow(0); }

 private:
  std::string _name;
  std::vector<std::vector<std::string>> _rows;
};

}  // namespace pomra
