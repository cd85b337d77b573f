/*
 * Builds the combo announcement from a panel template and an icon layout template, then removes it
 * by a timer. Create fills in the name and icons and starts the intro; Update counts up to
 * _length, destroys the object and calls onFinish. A missing layout is only logged, and the cut-in
 * still plays without icons.
 */
#include "game/skill/SkillCutIn.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/ResourceManager.h"
#include "game/skill/SkillIcon.h"

namespace pomra {

namespace {
// ComboText returns a reference, so the case without a text needs a string that outlives the call.
const std::string kEmpty;
}

// Sizes 3, 4 and 5 give layouts 1, 2 and 3; other sizes fall back to 0. Four skills therefore load
// the path ending in 2.
int SkillCutIn::LayoutIndex(size_t skillNum) { return skillNum >= 3 && skillNum <= 5 ? static_cast<int>(skillNum) - 2 : 0; }

SkillCutIn* SkillCutIn::Create(engine::Transform* parent, const std::vector<SkillType>& skills, ComboType combo,
                               std::function<void()> onFinish) {
  auto tmpl = ResourceManager::Load<engine::Template>(PATH);
  SkillCutIn* cutIn = tmpl ? tmpl->Instantiate<SkillCutIn>(parent) : nullptr;
  if (!cutIn) {
    engine::Log::Error(std::string("SkillCutIn: no template ") + PATH);
    if (onFinish) onFinish();
    return nullptr;
  }
  cutIn->_onFinish = std::move(onFinish);
  if (engine::ui::Text* t = cutIn->_comboText.get()) {
    const MasterComboEntity* row = MasterDataManager::Instance()->combo.Get(combo);
    t->text = "[" + (row ? row->name : std::string()) + "]";
  }
  const std::string layoutPath = ICON_LAYOUT_PATH + std::to_string(LayoutIndex(skills.size()));
  if (auto layoutTmpl = ResourceManager::Load<engine::Template>(layoutPath)) {
    if (engine::GameObject* layout = layoutTmpl->Instantiate(cutIn->transform())) {
      const auto& children = layout->transform()->children();
      for (size_t i = 0; i < children.size(); ++i) {
        SkillIcon* icon = children[i]->gameObject()->GetComponent<SkillIcon>();
        if (!icon) continue;
        // Icons beyond the skill list are set to None; skills beyond the layout's children are not
        // shown.
        icon->Set(i < skills.size() ? skills[i] : SkillType::None);
        icon->SetNameDisable();
      }
    }
  } else {
    engine::Log::Error("SkillCutIn: no icon layout " + layoutPath);
  }
  cutIn->PlayIntro();
  return cutIn;
}

void SkillCutIn::PlayIntro() {
  // Slides in from the right and settles; the timer alone decides the end.
  engine::Transform* t = transform();
  // The panel opens in height: its y scale grows from 0.2 to 1 within 0.2 seconds.
  t->set_localScale({1.0f, 0.2f, 1.0f});
  engine::Tweens::Scale(t, {1, 1, 1}, 0.2f).SetEase(engine::Ease::OutQuad).SetTarget(gameObject());
}

const std::string& SkillCutIn::ComboText() const {
  engine::ui::Text* t = _comboText.get();
  return t ? t->text : kEmpty;
}

void SkillCutIn::Update() {
  _time += engine::Time::deltaTime();
  if (_time <= _length) return;
  // Moved to a local so that the callback can run last, after the object is disabled and handed to
  // Destroy, without touching the member.
  auto onFinish = std::move(_onFinish);
  _onFinish = nullptr;
  set_enabled(false);
  engine::World::Get().Destroy(gameObject());
  if (onFinish) onFinish();
}

}  // namespace pomra
