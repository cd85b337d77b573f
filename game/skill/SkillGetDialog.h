#pragma once
// The skill draw: a row of offered skills, the selected one's name and text,
// a preview of the dress it puts on, a re-draw for a rewarded video and the
// decide button. Deciding hands the skill over, writes the snapshot on a
// checkpoint floor and plays a cut-in for each combo the choice completes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frame/Enums.h"
#include "game/skill/SkillDrawContext.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"

namespace pomra {

class SkillGetDialog : public DialogCommon {
  ENGINE_COMPONENT(SkillGetDialog)
 public:
  static constexpr const char* MODEL_PARTS_NAMES[SkillDrawContext::PARTS_NUM] = {"Body", "Hair", "Top", "Bottom",
                                                                                   "Gun"};
  static constexpr int MAX_CUT_IN = 2;

  void Serialize(engine::Archive& ar) override;

  // Opens the draw on the stage screen, pausing the game while it is open.
  // onAdComplete may be empty (no re-draw offered).
  static SkillGetDialog* Open(const std::vector<SkillType>& lotterySkills, std::function<void(SkillType)> onSelect,
                              std::function<void()> onAdComplete, int resetSkillNum, bool isLevelUp);
  static SkillGetDialog* Open(const std::vector<SkillType>& lotterySkills, std::function<void(SkillType)> onSelect,
                              std::function<void()> onAdComplete, int resetSkillNum, bool isLevelUp,
                              SkillDrawContext context);

  void Select(int index);
  void Decide();
  // The re-draw button: a rewarded video, and new offers once it finished.
  void OnClickUpdate();
  // Hidden while the pause dialog is over it.
  void SetVisible(bool visible);

  SkillType Selected() const { return _select; }
  const std::vector<SkillType>& Offers() const { return _offers; }
  bool IsDecided() const { return _decided; }
  bool IsClosed() const { return _closed; }
  // Offer buttons in offer order.
  ButtonCommon* OfferButton(int index) const;
  ButtonCommon* UpdateButton() const { return _updateButton.get(); }
  ButtonCommon* DecideButton() const { return _decideButton.get(); }
  // The letter a part's dress text shows ("" without one).
  std::string DressLetter(int part) const;
  bool HeaderIsLevelUp() const;
  const std::string& LevelText() const;
  const std::string& SkillNameText() const;
  const std::string& SkillDescText() const;
  int CutInCount() const { return _cutInCount; }
  int DressEffectCount() const { return _dressEffectCount; }

  // Every combo but None, in enumeration order.
  static const std::vector<ComboType>& ComboArray();

  // Template settings.
  engine::Ref<engine::GameObject> _levelup;
  engine::Ref<engine::GameObject> _bonus;
  engine::Ref<engine::ui::Text> _levelText;
  std::string _button;  // template of one offer, with "Selected" and "NoSelect" children
  engine::Ref<engine::GameObject> _buttonGrid;
  engine::Ref<engine::ui::Text> _skillName;
  engine::Ref<engine::ui::Text> _skillDesc;
  engine::Ref<ButtonCommon> _updateButton;
  engine::Ref<ButtonCommon> _decideButton;
  engine::Ref<ButtonCommon> _openPauseButton;
  std::string _particle;  // effect template played when the choice completes a dress set
  engine::Ref<engine::GameObject> _particlePosition;
  engine::Ref<engine::GameObject> _dressTexts;
  engine::Ref<engine::GameObject> _cutInRoot;  // where cut-ins play (the dialog itself when unset)

 private:
  void Init(const std::vector<SkillType>& lotterySkills, int resetSkillNum, bool isLevelUp);
  void PlayNextCutIn();
  void Finish();
  void CloseDialog();

  SkillType _select = SkillType::None;
  std::function<void(SkillType)> _onSelect;
  std::function<void()> _onAdComplete;
  std::vector<engine::Ref<ButtonCommon>> _buttons;
  std::vector<SkillType> _offers;
  SkillDrawContext::DressIds _defaultDressDic{};
  std::vector<ComboType> _comboList;
  SkillDrawContext _context;
  bool _decided = false;
  bool _closed = false;
  int _cutInCount = 0;
  int _dressEffectCount = 0;
};

}  // namespace pomra
