/*
 * Builds a row of dots from one template and marks one of them as current. Create replaces the
 * whole row, then SetIndex switches two named children on every dot, so it has to be called after
 * Create for a dot to be marked.
 */
#include "game/ui/hud/Indicator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

namespace {
// Null passes through, so a dot that no longer exists or lacks the named child is skipped by the
// callers.
engine::GameObject* Child(engine::GameObject* dot, const char* name) {
  engine::Transform* t = dot ? dot->transform()->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void Indicator::Create(int pageNum, int defaultPage) {
  for (auto& dot : _indicatorList)
    if (engine::GameObject* go = dot.get()) engine::World::Get().Destroy(go);
  // The old row is gone before the template is loaded, so a failed load leaves zero dots.
  _indicatorList.clear();
  auto tmpl = ResourceManager::Load<engine::Template>(_indicatorObj);
  if (!tmpl) {
    engine::Log::Error(std::string("Indicator: no dot template '") + _indicatorObj + "'");
    return;
  }
  for (int i = 0; i < pageNum; ++i)
    if (engine::GameObject* go = tmpl->Instantiate(transform())) _indicatorList.emplace_back(go);
}

void Indicator::SetIndex(int index) {
  // An index outside the row leaves the marks as they were.
  if (index < 0 || index >= static_cast<int>(_indicatorList.size())) return;
  for (int i = 0; i < static_cast<int>(_indicatorList.size()); ++i) {
    engine::GameObject* dot = _indicatorList[static_cast<size_t>(i)].get();
    if (engine::GameObject* active = Child(dot, "Active")) active->SetActive(i == index);
    if (engine::GameObject* none = Child(dot, "None")) none->SetActive(i != index);
  }
}

bool Indicator::IsActiveDot(size_t i) const {
  if (i >= _indicatorList.size()) return false;
  engine::GameObject* active = Child(_indicatorList[i].get(), "Active");
  return active && active->activeSelf();
}

}  // namespace pomra
