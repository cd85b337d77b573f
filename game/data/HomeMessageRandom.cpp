/*
 * Supplies the shared HomeMessageRandom, whose two Range overloads forward to PomraRandom.
 */
#include "game/data/MasterHomeMessage.h"
#include "game/frame/PomraRandom.h"

namespace pomra {

namespace {
class SharedRandom : public HomeMessageRandom {
 public:
  float Range(float startInclude, float endInclude) override { return PomraRandom::Range(startInclude, endInclude); }
  int Range(int startInclude, int endExclusive) override { return PomraRandom::Range(startInclude, endExclusive); }
};
}  // namespace

HomeMessageRandom& HomeMessageRandom::Shared() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static SharedRandom shared;
  return shared;
}

}  // namespace pomra
