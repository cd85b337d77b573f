/*
 * Registers the component types of the stage HUD with the engine's type registry in a single call.
 * Each type is passed as a template argument, which is why the class headers are included here.
 */
#include "game/ui/hud/HudComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/ui/hud/BossHpBar.h"
#include "game/ui/hud/DamageTextPool.h"
#include "game/ui/hud/ExpBar.h"
#include "game/ui/hud/HPBar.h"
#include "game/ui/hud/Indicator.h"
#include "game/ui/hud/UICameraCapture.h"
#include "game/ui/hud/UIPreview.h"
#include "game/ui/hud/StageCharaImageUI.h"
#include "game/ui/hud/ResultRankText.h"
#include "game/ui/hud/ResultDialog.h"
#include "game/ui/hud/GameOverDialog.h"
#include "game/ui/hud/GameClearDialog.h"
#include "game/ui/hud/PauseDialog.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

void RegisterHudComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<StageUI>();
  ComponentTypes::Register<HPBar>();
  // DamageText is defined through DamageTextPool.h, which includes its header. Plain helpers such
  // as IExpHolder carry no ENGINE_COMPONENT and so have no entry in this list.
  ComponentTypes::Register<DamageText>();
  ComponentTypes::Register<DamageTextPool>();
  ComponentTypes::Register<ExpBar>();
  ComponentTypes::Register<BossHpBar>();
  ComponentTypes::Register<Indicator>();
  ComponentTypes::Register<PauseDialog>();
  ComponentTypes::Register<UIPreview>();
  ComponentTypes::Register<PreviewHolder>();
  ComponentTypes::Register<UICameraCapture>();
  ComponentTypes::Register<StageCharaImageUI>();
  ComponentTypes::Register<ResultRankText>();
  ComponentTypes::Register<ResultDialog>();
  ComponentTypes::Register<GameOverDialog>();
  ComponentTypes::Register<GameClearDialog>();
}

}  // namespace pomra
