#pragma once
// The engine's widgets under the game's own type names, which templates and
// code use. They add no behaviour.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pomra {

class TextCommon : public engine::ui::Text {
  ENGINE_COMPONENT(TextCommon)
};

class ImageCommon : public engine::ui::Image {
  ENGINE_COMPONENT(ImageCommon)
};

class RawImageCommon : public engine::ui::RawImage {
  ENGINE_COMPONENT(RawImageCommon)
};

class OutlineCommon : public engine::ui::Outline {
  ENGINE_COMPONENT(OutlineCommon)
};

}  // namespace pomra
