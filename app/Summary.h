#pragma once
// The one JSON object a run prints on exit (--summary).

#include <cstdint>
#include <string>

namespace pomra::app {

std::string MakeSummary(int64_t frames);
// The summary's "stateHash": 16 hex digits.
std::string MakeStateHash();

}  // namespace pomra::app
