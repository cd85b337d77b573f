#include "game/ui/hud/UIPreview.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/CameraComponent.h"
#include "game/ads/AdVideoOverlay.h"
#include "game/frame/ResourceManager.h"
#include "game/skill/SkillGetDialog.h"
#include "game/ui/home/Story.h"
#include "game/ui/hud/GameOverDialog.h"
#include "game/ui/hud/HPBar.h"
#include "game/ui/hud/PauseDialog.h"
#include "game/ui/hud/ResultDialog.h"
#include "game/ui/hud/StageUI.h"
#include "game/ui/kit/CommonUI.h"

namespace pomra {

// Stops at zero: a hit of 50 on 30 hp leaves 0, yet the return value is the full 50, not the 30
// lost.
int32_t PreviewHolder::OnDamage(int32_t damage, ElementTypes, bool, engine::GameObject*, bool) {
  hp = hp > damage ? hp - damage : 0;
  return damage;
}

void UIPreview::Start() {
  if (_screenWidth > 0 && _screenHeight > 0) engine::Screen::SetResolution(_screenWidth, _screenHeight, false);
  StageUI* ui = StageUI::Instance();
  ui->Initialize(nullptr, false);
  ui->SetStageNum(3);
  ui->SetMoney(10000);
  // The stand-ins the scene places, in scene order.
  std::vector<PreviewHolder*> holders;
  engine::World::Get().FindObjectsOfType(holders);
  for (PreviewHolder* h : holders) {
    _holders.emplace_back(h);
    ui->CreateHpBar(_camera.get(), h);
  }
}

void UIPreview::CloseDialogs() {
  for (auto& obj : _opened)
    if (engine::GameObject* go = obj.get()) engine::World::Get().Destroy(go);
  // Without this the next call would go through the same objects again.
  _opened.clear();
}

void UIPreview::ShowScreen(int screen) {
  CloseDialogs();
  StageUI* ui = StageUI::Instance();
  // Accepts null, so a case can hand over what an open call returned without checking it. The game
  // object is stored because that is what CloseDialogs destroys.
  auto keep = [this](engine::Component* c) {
    if (c) _opened.emplace_back(c->gameObject());
  };
  switch (screen) {
    case 0: {  // numbers: stacked hits, a critical, a heal and a miss
      std::vector<HPBar*> bars;
      engine::World::Get().FindObjectsOfType(bars);
      // Indices 0 to 2 are used below; with fewer bars the numbers are left out, while PlayWin
      // still runs.
      if (bars.size() >= 3) {
        bars[1]->SetDamage(48, false);
        bars[1]->SetDamage(52, false);
        bars[1]->SetDamage(120, true);
        bars[0]->SetHeal(35);
        bars[2]->SetMiss();
      }
      ui->PlayWin();
      break;
    }
    case 1: {
      SkillDrawContext context;
      context.hasPlayer = [] { return true; };
      context.level = [] { return 7; };
      context.getPartsId = [](int part) { return part == 0 ? 0 : 1; };  // the first dress
      keep(SkillGetDialog::Open({SkillType::MultiShot, SkillType::BulletFire, SkillType::Shield}, [](SkillType) {},
                                [] {}, 1, true, context));
      break;
    }
    case 2:
      keep(PauseDialog::Open(PauseDialog::ButtonType::RetirePlay, nullptr));
      break;
    case 3: {
      ResultDialog* result = ui->OpenDialog<ResultDialog>();
      if (result) {
        std::vector<SkillType> skills{SkillType::MultiShot, SkillType::MultiShot, SkillType::BulletFire,
                                      SkillType::CircleFire, SkillType::SubFire, SkillType::Shield,
                                      SkillType::HeadShot, SkillType::AttackBoostSmall};
        result->Initialize(1, 1, 95.2f, 120, 3, skills);
      }
      keep(result);
      break;
    }
    case 4:
      if (Story* story = Story::Create(1201, CommonUI::Instance()->StoryRoot(), false, false)) {
        story->StartStory(nullptr);
        keep(story);
      }
      break;
    case 5:
      keep(GameOverDialog::Open(1));
      break;
    case 6:
      if (auto tmpl = ResourceManager::Load<engine::Template>("Prefabs/UI/AdVideoOverlay")) {
        if (auto* overlay = tmpl->Instantiate<AdVideoOverlay>()) {
          overlay->Play(5, true);
          overlay->set_enabled(false);  // a still picture: no countdown to report to anyone
          keep(overlay);
        }
      }
      break;
    default:
      break;
  }
}

void UIPreview::Update() {
  // Unscaled, so the screens keep changing even if game time is slowed or stopped.
  _time += engine::Time::unscaledDeltaTime();
  const int screen = static_cast<int>(_time / _interval);
  // `_screen` starts at -1, so the first Update already counts as a change. With a 2 s interval,
  // 5.1 s gives 2.55, cut to screen 2. One long frame from 1.9 s to 4.1 s would go from 0 to 2 and
  // skip screen 1.
  if (screen != _screen) {
    _screen = screen;
    ShowScreen(screen);
  }
}

}  // namespace pomra
