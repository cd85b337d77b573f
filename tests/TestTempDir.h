#pragma once
// A folder under the system's temp folder for one test, unique to this
// process: several test runs (other build folders, other checkouts) may run
// on one machine at once, and must not clear each other's files.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace pomra::testing {

inline std::filesystem::path TestTempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

}  // namespace pomra::testing
