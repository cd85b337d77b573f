#include "app/Summary.h"

#include <cstdio>

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "game/frame/GameComponents.h"

namespace pomra::app {

namespace {
struct Summary {
  int64_t frames = 0;
  std::string scene;
  std::string stateHash;
  void Serialize(engine::Archive& ar) { ar("frames", frames)("scene", scene)("stateHash", stateHash); }
};
}  // namespace

std::string MakeSummary(int64_t frames) {
  Summary s;
  s.frames = frames;
  engine::World& w = engine::World::Get();
  s.scene = w.activeScene() ? w.activeScene()->name() : "";
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(GameStateHash(w.StateHash())));
  s.stateHash = hex;
  return engine::WriteJson(s);
}

}  // namespace pomra::app
