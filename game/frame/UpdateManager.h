#pragma once
// Drives every registered gameplay object once per frame or per physics step,
// and pauses them all at once. Pauses are counted: each PoseAll needs its
// ResumeAll, and only the last one resumes.
//
// Entries remember the object's engine id as well as its address: an object
// destroyed without unregistering (or destroyed after unregistering while
// paused) is skipped and dropped instead of being called after it is gone,
// and a new object at a freed address is never taken for the old one.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/frame/IUpdateControl.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

struct UpdateEntry {
  IUpdateControl* control = nullptr;
  const engine::Component* component = nullptr;  // the same object seen as a component, or null
  engine::ObjectId id;                             // its id while it is a component

  // An entry of a plain (non-component) object is live as long as it is listed.
  bool IsLive() const {
    return control && (!component || (engine::Object::Resolve(id) == component && !component->destroyed()));
  }
  bool operator==(const UpdateEntry& o) const { return control == o.control && id == o.id; }
};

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

  const std::vector<UpdateEntry>& list() const { return _list; }
  const std::vector<UpdateEntry>& fixedUpdateList() const { return _fixedUpdateList; }
  const std::vector<UpdateEntry>& poseList() const { return _poseList; }

 private:
  void Pause(const UpdateEntry& entry);
  bool IsPosed(const UpdateEntry& entry) const;
  void Walk(std::vector<UpdateEntry>& list, bool fixed);

  std::vector<UpdateEntry> _list;
  std::vector<UpdateEntry> _fixedUpdateList;
  std::vector<UpdateEntry> _poseList;
  int32_t _pauseCount = 0;
};

}  // namespace pomra
