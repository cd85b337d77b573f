#pragma once

#include <cstdint>

namespace pomra {

// How a video ended, as the advertising service reports it.
enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace pomra
