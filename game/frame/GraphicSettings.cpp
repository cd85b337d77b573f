/*
 * Fits a 1080-wide resolution to the screen's aspect and keeps it as the base that ApplySaveData
 * scales. Until SetUpDefaultResolution has run, that base is the initial 1080 by 1920.
 */
#include "game/frame/GraphicSettings.h"

#include "engine/core/Screen.h"
#include "game/frame/GameDefine.h"

namespace pomra {

void GraphicSettings::SetUpDefaultResolution() {
  int w = engine::Screen::width(), h = engine::Screen::height();
  GameDefine::DefaultResolution = {w, h};
  // In single precision, as the resolution was always computed.
  float ratio = 1080.0f / static_cast<float>(w);
  // A 1170 by 2532 screen gives about 2337.2, cut to 2337.
  int height = static_cast<int>(ratio * static_cast<float>(h));
  _defaultResolution = {1080, height};
  engine::Screen::SetResolution(1080, height, true);
}

void GraphicSettings::ApplySaveData(bool highQuality) {
  float scale = highQuality ? 1.0f : 0.5f;
  engine::Screen::SetResolution(static_cast<int>(1080 * scale),
                                static_cast<int>(static_cast<float>(_defaultResolution.second) * scale), true);
}

}  // namespace pomra
