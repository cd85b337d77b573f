#include "game/frame/UpdateManager.h"

#include <algorithm>

namespace pomra {

namespace {
UpdateEntry EntryOf(IUpdateControl* control) {
  UpdateEntry e;
  e.control = control;
  // Looked up once here, so the passes never cast.
  if (auto* c = dynamic_cast<const engine::Component*>(control)) {
    e.component = c;
    e.id = c->id();
  }
  return e;
}
bool Contains(const std::vector<UpdateEntry>& v, const UpdateEntry& e) {
  return std::find(v.begin(), v.end(), e) != v.end();
}
void RemoveFirst(std::vector<UpdateEntry>& v, const UpdateEntry& e) {
  auto it = std::find(v.begin(), v.end(), e);
  if (it != v.end()) v.erase(it);
}
void DropGone(std::vector<UpdateEntry>& v) {
  std::erase_if(v, [](const UpdateEntry& e) { return !e.IsLive(); });
}
}  // namespace

void UpdateManager::Regist(IUpdateControl* control) {
  if (!control) return;
  UpdateEntry e = EntryOf(control);
  if (Contains(_list, e)) return;
  _list.push_back(e);
  if (_pauseCount > 0) Pause(e);
}

void UpdateManager::RegistFixedUpdate(IUpdateControl* control) {
  if (!control) return;
  UpdateEntry e = EntryOf(control);
  if (Contains(_fixedUpdateList, e)) return;
  _fixedUpdateList.push_back(e);
  if (_pauseCount > 0) Pause(e);
}

void UpdateManager::UnRegist(IUpdateControl* control) { RemoveFirst(_list, EntryOf(control)); }
void UpdateManager::UnRegistFixedUpdate(IUpdateControl* control) { RemoveFirst(_fixedUpdateList, EntryOf(control)); }

bool UpdateManager::IsPosed(const UpdateEntry& entry) const { return Contains(_poseList, entry); }

void UpdateManager::Pause(const UpdateEntry& entry) {
  if (!entry.IsLive() || IsPosed(entry)) return;
  _poseList.push_back(entry);
  entry.control->OnPause();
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
  // An entry is "empty" once its object is gone; a handler may destroy a
  // later one, so liveness is asked at each step.
  for (size_t i = 0; i < _poseList.size(); ++i)
    if (_poseList[i].IsLive()) _poseList[i].control->OnResume();
  _poseList.clear();
}

// The loop bound is the current length, so objects added during the pass are
// reached in it. When the list shrank since the last step, this one step looks
// one place back (and the remembered count follows the list). Objects
// destroyed since the last pass leave the list before it starts; those
// destroyed during it are skipped, and leave before the next.
void UpdateManager::Walk(std::vector<UpdateEntry>& list, bool fixed) {
  DropGone(list);
  DropGone(_poseList);
  size_t count = list.size();
  if (count == 0) return;
  for (size_t i = 0; i < list.size(); ++i) {
    size_t index = i;
    if (list.size() < count) {
      index = i - 1;
      count = list.size();
    }
    const UpdateEntry e = list[index];
    if (!e.IsLive() || IsPosed(e)) continue;
    fixed ? e.control->OnFixedUpdate() : e.control->OnUpdate();
  }
}

}  // namespace pomra
