/*
 * Points a UI image at the viewer camera's texture, with a white tint; without a stage, player or
 * viewer the image is left untouched and ShowViewer returns false.
 */
#include "game/ui/hud/StageCharaImageUI.h"

#include "game/stage/StageController.h"

namespace pomra {

bool StageCharaImageUI::ShowViewer(engine::ui::RawImage* image) {
  if (!image || !StageController::HasInstance()) return false;
  StageController* stage = StageController::Instance();
  if (!stage->GetPlayerController() || !stage->PlayerViewer()) return false;
  image->texturePath = VIEWER_TEXTURE;
  image->color = engine::Color::white();
  return true;
}

void StageCharaImageUI::Awake() { ShowViewer(_charaImage.get()); }

}  // namespace pomra
