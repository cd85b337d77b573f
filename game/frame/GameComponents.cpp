/*
 * Gathers the registration of component types, the engine's first and then each game folder's, and
 * reports a name conflict among them as one result. It has to run before documents that name these
 * types are loaded. GameStateHash stands apart: it folds the update manager's list sizes and pause
 * count into a hash passed in by the caller.
 */
#include "game/frame/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentTypes.h"
#include "engine/fx/FxComponents.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/audio/AudioComponents.h"
#include "game/data/DataComponents.h"
#include "game/enemy/EnemyComponents.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/UpdateManager.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerWeaponComponents.h"
#include "game/skill/SkillComponents.h"
#include "game/stage/StageComponents.h"
#include "game/ui/home/HomeComponents.h"
#include "game/ui/home/StoryComponents.h"
#include "game/ui/hud/HudComponents.h"
#include "game/ui/kit/UiKitComponents.h"

namespace pomra {

void RegisterEngineComponents() {
  // The game's scenes and templates name the engine's types too (cameras,
  // lights, renderers, colliders, agents, animators, UI widgets), and models
  // load as templates once the render types are known.
  engine::RegisterPhysicsComponents();
  engine::RegisterNavComponents();
  engine::RegisterAnimComponents();
  engine::RegisterFxComponents();
  engine::RegisterRenderComponents();
  engine::RegisterInputComponents();
  engine::ui::RegisterUiComponents();
}

bool RegisterGameComponents() {
  RegisterEngineComponents();
  // Each game folder registers its own types: one line per folder.
  RegisterFrameComponents();
  RegisterDataComponents();
  RegisterAudioComponents();
  RegisterUiKitComponents();
  RegisterStageComponents();
  RegisterPlayerComponents();
  RegisterPlayerWeaponComponents();
  RegisterHudComponents();
  RegisterSkillComponents();
  RegisterHomeComponents();
  RegisterEnemyComponents();
  RegisterStoryComponents();
  RegisterAdsComponents();
  // Tested once after all the calls, so a clash between an engine type and a game type is caught
  // as well as one between two folders.
  return engine::ComponentTypes::conflicts().empty();
}

uint64_t GameStateHash(uint64_t h) {
  auto mix = [&h](uint64_t v) {
    // An FNV-1a step over the eight bytes of v, lowest first: 0x0102 feeds in 02, then 01, then
    // six zeros. Shifting makes the result independent of the machine's byte order, and the
    // unsigned product simply wraps.
    for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  };
  // Without a manager the hash comes back as it was passed in.
  if (!UpdateManager::HasInstance()) return h;
  UpdateManager* m = UpdateManager::Instance();
  // Only sizes are mixed, so exchanging one entry for another leaves the hash unchanged. The order
  // of these calls is part of the result.
  mix(m->list().size());
  mix(m->fixedUpdateList().size());
  mix(m->poseList().size());
  mix(static_cast<uint64_t>(static_cast<int64_t>(m->pauseCount())));
  return h;
}

}  // namespace pomra
