/*
 * Runs the title screen as a chain of real-time delays: Start opens the button after the tap
 * guard, OnClickTitle waits out the start animation, and ChangeNextScene picks the destination
 * from the save data and hands it to SceneManager.
 */
#include "game/frame/TitleScene.h"

#include <memory>

#include "engine/core/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/frame/GraphicSettings.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/kit/CommonUI.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

void TitleScene::Start() {
  GraphicSettings::ApplySaveData(SaveDataManager::Data().User.HighQuality);
  CommonUI::Instance()->PlayFade(false, nullptr, FADE_IN_SECONDS, LoadingType::Fade);
  AudioManager::Instance()->PlayBgm(SoundDefine::BgmType::Title, nullptr, true, BGM_VOLUME);
  if (ButtonCommon* button = _titleButton.get()) button->_clickSe = SoundDefine::SeType::TitleStart;
  // Real time: a tap meant for the previous screen must not start the game.
  engine::Tweens::DelayedCall(
      TAP_GUARD_SECONDS,
      [this] {
        _acceptsTaps = true;
        // The callback is attached only now, so an earlier tap on the button does not reach
        // OnClickTitle.
        if (ButtonCommon* button = _titleButton.get()) button->SetClickCallback([this] { OnClickTitle(); });
      },
      true)
      .SetTarget(this);
}

void TitleScene::OnClickTitle() {
  if (engine::Animator* animator = _animator.get(); animator && animator->hasController())
    animator->Play("Title_Start");
  // Held until the delayed call below releases it, so each Lock here is paired with one UnLock
  // just before the scene change.
  UILock::Lock();
  engine::Tweens::DelayedCall(
      START_WAIT_SECONDS,
      [this] {
        UILock::UnLock();
        ChangeNextScene();
      },
      true)
      .SetTarget(this);
}

void TitleScene::ChangeNextScene() {
  const SaveData& data = SaveDataManager::Data();
  std::shared_ptr<const SceneInfo> info;
  std::string scene = SceneName::STAGE;
  // Checked first, so a suspended run is resumed even when the tutorial is already cleared. Home
  // is opened with null information.
  if (data.StagePause.IsPaused()) {
    info = std::make_shared<StageSceneInfo>(data.StagePause);
  } else if (data.StageClear.IsClearTutorial()) {
    scene = SceneName::HOME;
  } else {
    info = std::make_shared<StageSceneInfo>(0, 1, 1);
  }
  SceneManager::Instance()->ChangeScene(scene, std::move(info));
}

}  // namespace pomra
