#include "game/frame/UpdateManager.h"

#include <algorithm>

namespace pomra {

namespace {
bool Contains(const std::vector<IUpdateControl*>& v, IUpdateControl* c) {
  return std::find(v.begin(), v.end(), c) != v.end();
}
void RemoveFirst(std::vector<IUpdateControl*>& v, IUpdateControl* c) {
  auto it = std::find(v.begin(), v.end(), c);
  if (it != v.end()) v.erase(it);
}
}  // namespace

void UpdateManager::Regist(IUpdateControl* control) {
  if (!control || Contains(_list, control)) return;
  _list.push_back(control);
  if (_pauseCount > 0) Pause(control);
}

void UpdateManager::RegistFixedUpdate(IUpdateControl* control) {
  if (!control || Contains(_fixedUpdateList, control)) return;
  _fixedUpdateList.push_back(control);
  if (_pauseCount > 0) Pause(control);
}

void UpdateManager::UnRegist(IUpdateControl* control) { RemoveFirst(_list, control); }
void UpdateManager::UnRegistFixedUpdate(IUpdateControl* control) { RemoveFirst(_fixedUpdateList, control); }

bool UpdateManager::IsPosed(IUpdateControl* control) const { return Contains(_poseList, control); }

void UpdateManager::Pause(IUpdateControl* control) {
  if (IsPosed(control)) return;
  _poseList.push_back(control);
  control->OnPause();
}

void UpdateManager::PoseAll() {
  engine::Log::Info("pause");
  int32_t before = _pauseCount++;
  if (before != 0) return;
  for (size_t i = 0; i < _list.size(); ++i) Pause(_list[i]);
  for (size_t i = 0; i < _fixedUpdateList.size(); ++i) Pause(_fixedUpdateList[i]);
}

void UpdateManager::ResumeAll() {
  engine::Log::Info("resume");
  int32_t before = _pauseCount--;
  if (before != 1) return;
  for (size_t i = 0; i < _poseList.size(); ++i)
    if (_poseList[i]) _poseList[i]->OnResume();
  _poseList.clear();
}

// The loop bound is the current length, so objects added during the pass are
// reached in it. When the list shrank since the last step, this one step looks
// one place back (and the remembered count follows the list).
void UpdateManager::Walk(std::vector<IUpdateControl*>& list, bool fixed) {
  size_t count = list.size();
  if (count == 0) return;
  for (size_t i = 0; i < list.size(); ++i) {
    size_t index = i;
    if (list.size() < count) {
      index = i - 1;
      count = list.size();
    }
    IUpdateControl* c = list[index];
    if (!c || IsPosed(c)) continue;
    fixed ? c->OnFixedUpdate() : c->OnUpdate();
  }
}

}  // namespace pomra
