// The libFuzzer side of one target; POMRA_FUZZ_ENTRY names its function.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pomra::fuzz::PrepareOnce();
  return pomra::fuzz::POMRA_FUZZ_ENTRY(data, size);
}
