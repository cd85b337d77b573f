#pragma once
// Drives every registered gameplay object once per frame or per physics step,
// and pauses them all at once. Pauses are counted: each PoseAll needs its
// ResumeAll, and only the last one resumes.

#include <cstdint>
#include <vector>

#include "game/frame/IUpdateControl.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

class UpdateManager : public MonoSingleton<UpdateManager> {
  ENGINE_COMPONENT(UpdateManager)
 public:
  bool IsPause() const { return _pauseCount > 0; }
  int32_t pauseCount() const { return _pauseCount; }

  void Regist(IUpdateControl* control);
  void RegistFixedUpdate(IUpdateControl* control);
  void UnRegist(IUpdateControl* control);
  void UnRegistFixedUpdate(IUpdateControl* control);
  void PoseAll();
  void ResumeAll();

  // The engine's per-frame and per-step calls.
  void Update() override { Walk(_list, false); }
  void FixedUpdate() override { Walk(_fixedUpdateList, true); }

  const std::vector<IUpdateControl*>& list() const { return _list; }
  const std::vector<IUpdateControl*>& fixedUpdateList() const { return _fixedUpdateList; }
  const std::vector<IUpdateControl*>& poseList() const { return _poseList; }

 private:
  void Pause(IUpdateControl* control);
  bool IsPosed(IUpdateControl* control) const;
  void Walk(std::vector<IUpdateControl*>& list, bool fixed);

  std::vector<IUpdateControl*> _list;
  std::vector<IUpdateControl*> _fixedUpdateList;
  std::vector<IUpdateControl*> _poseList;
  int32_t _pauseCount = 0;
};

}  // namespace pomra
