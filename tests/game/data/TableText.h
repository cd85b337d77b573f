/*
 * The rows are written as the inside of a JSON array, wrapped in an object under "rows" and passed
 * to the table's own LoadFromText, with one helper for loads that must succeed and one for loads
 * that must fail.
 */
#pragma once
// Builds a table from inline rows, failing the test with the load errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

template <class Table>
void LoadRows(Table& table, const std::string& rows, const std::string& source = "test.json") {
  std::vector<std::string> errors;
  bool ok = table.LoadFromText("{\"rows\": [" + rows + "]}", source, errors);
  ASSERT_TRUE(ok) << (errors.empty() ? std::string("no message") : errors.front());
}

// Uses EXPECT_FALSE because the ASSERT macros return without a value, which a function that
// returns the errors cannot do.
template <class Table>
std::vector<std::string> LoadErrors(Table& table, const std::string& rows, const std::string& source = "test.json") {
  std::vector<std::string> errors;
  EXPECT_FALSE(table.LoadFromText("{\"rows\": [" + rows + "]}", source, errors));
  return errors;
}
