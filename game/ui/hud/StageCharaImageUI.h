#pragma once
// The heroine's rendered picture in a UI image (pause dialog, skill draw):
// what the stage's viewer camera draws.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace pomra {

class StageCharaImageUI : public engine::Behaviour {
  ENGINE_COMPONENT(StageCharaImageUI)
 public:
  // The picture the viewer camera renders into.
  static constexpr const char* VIEWER_TEXTURE = "RenderTexture/HeroViewer";

  void Serialize(engine::Archive& ar) override { ar("_charaImage", _charaImage); }
  void Awake() override;
  // Shows the viewer's picture in `image` when the stage has a heroine and a viewer.
  static bool ShowViewer(engine::ui::RawImage* image);

  engine::Ref<engine::ui::RawImage> _charaImage;
};

}  // namespace pomra
