#pragma once
// The render resolution: 1080 wide, as tall as the screen's aspect asks,
// halved when the quality setting is low.

#include <utility>

namespace pomra {

class GraphicSettings {
 public:
  static void SetUpDefaultResolution();
  // highQuality: SaveUserData.HighQuality.
  static void ApplySaveData(bool highQuality);
  static std::pair<int, int> defaultResolution() { return _defaultResolution; }

 private:
  static inline std::pair<int, int> _defaultResolution{1080, 1920};
};

}  // namespace pomra
