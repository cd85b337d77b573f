#pragma once
// The one JSON object a run prints on exit (--summary).

#include <cstdint>
#include <string>

namespace pomra::app {

std::string MakeSummary(int64_t frames);

}  // namespace pomra::app
