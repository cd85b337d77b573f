/*
 * Fills the result screen of a cleared area and handles its two buttons. Initialize turns the
 * run's raw numbers into ranks through the area's mission row, then derives the total rank, the
 * bonus and the stars from them; _chapter, _area and _totalRank are kept because ShareMessage
 * reads them later. Share is asynchronous: it locks the UI, waits for a screen capture, and
 * continues in a callback that may outlive the dialog. Close reports the clear to the stage once.
 */
#include "game/ui/hud/ResultDialog.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/skill/SkillList.h"
#include "game/stage/StageController.h"
#include "game/ui/hud/ShareSheet.h"
#include "game/ui/hud/UICameraCapture.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

namespace {
// Returned by reference when there is no notice text, so it has to outlive the call.
const std::string kEmpty;
}

void ResultDialog::Serialize(engine::Archive& ar) {
  ar("_skillList", _skillList)("_areaText", _areaText)("_clearTimeText", _clearTimeText)(
      "_totalDamageText", _totalDamageText)("_dressText", _dressText)("_rankText", _rankText)(
      "_bonusText", _bonusText)("_starRoot", _starRoot)("_leftButton", _leftButton)("_rightButton", _rightButton)(
      "_shareNotice", _shareNotice);
}

// Fractions are cut, not rounded: 125.9 becomes 125 seconds and gives "02:05". Zero, negative and
// NaN times fail the comparison and give "00:00".
std::string ResultDialog::FormatClearTime(float clearTime) {
  const long long seconds = clearTime > 0 ? static_cast<long long>(clearTime) : 0;
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%02lld:%02lld", seconds / 60, seconds % 60);
  return buf;
}

// Three words cover all ranks: B and None both fall to the default.
std::string ResultDialog::DressLabel(ClearRank rank) {
  switch (rank) {
    case ClearRank::S:
      return "ファビュラス";
    case ClearRank::A:
      return "イイね";
    default:
      return "ふつう";
  }
}

void ResultDialog::Initialize(int chapter, int area, float clearTime, int totalDamage, int dress,
                              const std::vector<SkillType>& skillList) {
  _chapter = chapter;
  _area = area;
  if (SkillList* list = _skillList ? _skillList->GetComponent<SkillList>() : nullptr) list->Create(skillList);
  // Writes only the value part of the line, since an area has no rank; Set would overwrite the
  // rank text as well. Chapter 1, area 3 reads "エリア1-3".
  if (ResultRankText* t = _areaText.get())
    if (t->_valueText) t->_valueText->text = "エリア" + std::to_string(chapter) + "-" + std::to_string(area);

  const MasterAreaMissionEntity* mission = MasterDataManager::Instance()->areaMission.Get(chapter, area);
  // The tutorial needs no row: every measure of chapter 0 rates S whatever a
  // row would hold, as its stored clear does, and there is no bonus to show.
  const MasterAreaMissionEntity tutorialRow;
  // The default row is a local of the whole function because mission points to it until the bonus
  // has been read. A row that does exist for chapter 0 is still preferred.
  if (!mission && chapter == 0) mission = &tutorialRow;
  ClearRank timeRank = ClearRank::None, damageRank = ClearRank::None;
  // Needs no mission row, so the dress line gets its rank even when the lookup failed.
  const ClearRank dressRank = MasterAreaMissionEntity::GetDressRank(dress, chapter);
  int bonus = 0;
  if (mission) {
    timeRank = mission->GetClearTimeRank(clearTime, chapter);
    damageRank = mission->GetTotalDamageRank(totalDamage, chapter);
    _totalRank = MasterAreaMissionEntity::GetTotalRank(timeRank, damageRank, dressRank);
    bonus = mission->GetRankBonus(_totalRank);
  } else {
    // A missing row does not stop the dialog: time and damage keep rank None, the bonus stays 0,
    // and the buttons are still wired below so that the player can leave.
    engine::Log::Error("ResultDialog: MasterAreaMission has no row for chapter " + std::to_string(chapter) +
                       " area " + std::to_string(area));
  }
  if (ResultRankText* t = _clearTimeText.get()) t->Set(FormatClearTime(clearTime), timeRank);
  if (ResultRankText* t = _totalDamageText.get()) t->Set(std::to_string(totalDamage), damageRank);
  if (ResultRankText* t = _dressText.get()) t->Set(DressLabel(dressRank), dressRank);
  if (engine::ui::Text* t = _rankText.get()) t->text = std::string(ToString(_totalRank));
  if (engine::ui::Text* t = _bonusText.get()) t->text = std::to_string(bonus);

  // Ranks other than B, A and S light no star.
  int stars = 0;
  if (_totalRank == ClearRank::B) stars = 1;
  if (_totalRank == ClearRank::A) stars = 2;
  if (_totalRank == ClearRank::S) stars = 3;
  if (engine::GameObject* root = _starRoot.get()) {
    const auto& children = root->transform()->children();
    // Stars light in child order: rank A gives 2, so children 0 and 1 are on and the rest off. The
    // children of the root must therefore be the stars alone, in display order.
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject()->SetActive(static_cast<int>(i) < stars);
  }
  if (engine::ui::Text* t = _shareNotice.get()) t->gameObject()->SetActive(false);
  if (ButtonCommon* b = _leftButton.get()) b->SetClickCallback([this] { Share(); });
  if (ButtonCommon* b = _rightButton.get()) b->SetClickCallback([this] { Close(); });
}

// Counts what the scene shows, not what the rank implies; without a star root the answer is 0.
int ResultDialog::LitStars() const {
  int lit = 0;
  if (engine::GameObject* root = _starRoot.get())
    for (engine::Transform* star : root->transform()->children()) lit += star->gameObject()->activeSelf() ? 1 : 0;
  return lit;
}

const std::string& ResultDialog::ShareNotice() const {
  // Gives the text whether or not the notice is currently visible, so it still reads after the
  // notice has been hidden again.
  engine::ui::Text* t = _shareNotice.get();
  return t ? t->text : kEmpty;
}

std::string ResultDialog::ShareMessage() const {
  return std::string("これは絶対無料で遊べるヴェルディオンというゲーム！") + "\n" + "エリア" + std::to_string(_chapter) +
         " -" + std::to_string(_area) + "をクリア！　ランクは" + std::string(ToString(_totalRank)) +
         "だ！　やったね！" + "\n" + "#ヴェルディオン";
}

void ResultDialog::Share() {
  // Further presses are ignored until the capture callback clears the flag.
  if (_sharing) return;
  _sharing = true;
  // Paired with the UnLock in the capture callback, so this lock lasts until the capture has been
  // delivered.
  UILock::Lock();
  // The capture arrives on a later frame, when the dialog may be gone; the callback therefore
  // holds a Ref and its own copy of the text instead of this.
  engine::Ref<ResultDialog> self = this;
  const std::string text = ShareMessage();
  UICameraCapture::Take([self, text](engine::Image& picture) {
    // The lock goes whatever became of the dialog or the picture.
    UILock::UnLock();
    // Done before the dialog is looked up, so the text and picture are written even if the player
    // has already left.
    const ShareResult result = ShareSheet::Share(text, picture);
    // The pixels are no longer needed once written, so they are dropped here.
    picture = engine::Image();
    ResultDialog* dialog = self.get();
    if (!dialog) return;
    dialog->_sharing = false;
    engine::ui::Text* notice = dialog->_shareNotice.get();
    if (!notice) return;
    notice->text = result.message;
    notice->color = result.ok ? engine::Color::white() : engine::Color{1, 0.6f, 0.6f, 1};
    notice->gameObject()->SetActive(true);
    // The delayed call looks the notice up again through this Ref, as it may have been destroyed
    // in the meantime.
    engine::Ref<engine::GameObject> noticeObj = notice->gameObject();
    engine::Tweens::DelayedCall(
        SHARE_NOTICE_SECONDS,
        [noticeObj] {
          if (engine::GameObject* go = noticeObj.get()) go->SetActive(false);
        },
        true)
        .SetTarget(dialog->gameObject());
  });
}

void ResultDialog::Close() {
  // Keeps a repeated press from sending the Clear exit twice.
  if (_closed) return;
  _closed = true;
  if (StageController::HasInstance()) StageController::Instance()->Exit(StageController::ExitState::Clear);
}

}  // namespace pomra
