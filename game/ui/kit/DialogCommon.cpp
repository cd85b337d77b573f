#include "game/ui/kit/DialogCommon.h"

#include "engine/core/World.h"
#include "game/frame/UpdateManager.h"

namespace pomra {

void DialogCommon::OnOpen() {
  // A screen without gameplay has no update registry: nothing to pause.
  if (!UpdateManager::HasInstance() || _isPosed) return;
  UpdateManager::Instance()->PoseAll();
  _isPosed = true;
}

void DialogCommon::OnClose() {
  if (UpdateManager::HasInstance() && _isPosed) UpdateManager::Instance()->ResumeAll();
  _isPosed = false;
  engine::World::Get().Destroy(gameObject());
}

}  // namespace pomra
