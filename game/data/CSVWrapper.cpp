/*
 * Reads a whole text file into rows of fields on construction; the accessors then work on memory
 * alone. A file that cannot be opened leaves no rows, so GetFieldNames throws.
 */
#include "game/data/CSVWrapper.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pomra {

CSVWrapper::CSVWrapper(const std::string& path) : _name(std::filesystem::path(path).stem().string()) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the carriage return of a Windows line end, which would otherwise stick to the
    // last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
      size_t comma = line.find(',', start);
      if (comma == std::string::npos) {
        // The rest of the line is a field even when empty: "a," gives two fields and a blank line
        // gives one.
        fields.push_back(line.substr(start));
        break;
      }
      fields.push_back(line.substr(start, comma - start));
      start = comma + 1;
    }
    _rows.push_back(std::move(fields));
  }
}

const std::vector<std::string>& CSVWrapper::GetRow(int index) const {
  if (index < 0 || index >= RowCount())
    throw std::out_of_range(_name + ": row " + std::to_string(index) + " of " + std::to_string(RowCount()));
  return _rows[static_cast<size_t>(index)];
}

}  // namespace pomra
