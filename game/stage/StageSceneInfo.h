#pragma once
// The run a "Stage" scene starts: a new one at (chapter, area, floor), or the
// suspended one of the save document.

#include <cstdint>

#include "game/data/SaveStagePauseData.h"
#include "game/frame/SceneInfo.h"

namespace pomra {

class StageSceneInfo : public SceneInfo {
 public:
  StageSceneInfo(int32_t chapter, int32_t area, int32_t floor) : _chapter(chapter), _area(area), _floor(floor) {}
  explicit StageSceneInfo(const SaveStagePauseData& pause)
      : _chapter(pause.Chapter), _area(pause.Area), _floor(pause.Floor), _isPause(true) {}

  int32_t Chapter() const { return _chapter; }
  int32_t Area() const { return _area; }
  int32_t Floor() const { return _floor; }
  // True when the run resumes the saved snapshot.
  bool IsPause() const { return _isPause; }

 private:
  int32_t _chapter = 0;
  int32_t _area = 0;
  int32_t _floor = 0;
  bool _isPause = false;
};

}  // namespace pomra
