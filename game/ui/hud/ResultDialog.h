#pragma once
// The cleared area: clear time, damage taken and dress, each with its rank,
// the total rank with its stars and gold bonus, the skills taken, a share
// button and the button that leaves the run. It does not pause the game.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frame/Enums.h"
#include "game/ui/hud/ResultRankText.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"

namespace pomra {

class SkillList;

class ResultDialog : public DialogCommon {
  ENGINE_COMPONENT(ResultDialog)
 public:
  static constexpr float SHARE_NOTICE_SECONDS = 4;

  void Serialize(engine::Archive& ar) override;

  void Initialize(int chapter, int area, float clearTime, int totalDamage, int dress,
                  const std::vector<SkillType>& skillList);
  void Share();
  void Close();

  // "mm:ss" of whole seconds; three or more minute digits past 99 minutes.
  static std::string FormatClearTime(float clearTime);
  // The dress line's word for a dress rank.
  static std::string DressLabel(ClearRank rank);
  std::string ShareMessage() const;

  ClearRank TotalRank() const { return _totalRank; }
  int LitStars() const;
  const std::string& ShareNotice() const;

  engine::Ref<engine::GameObject> _skillList;  // a SkillList
  engine::Ref<ResultRankText> _areaText;
  engine::Ref<ResultRankText> _clearTimeText;
  engine::Ref<ResultRankText> _totalDamageText;
  engine::Ref<ResultRankText> _dressText;
  engine::Ref<engine::ui::Text> _rankText;
  engine::Ref<engine::ui::Text> _bonusText;
  engine::Ref<engine::GameObject> _starRoot;
  engine::Ref<ButtonCommon> _leftButton;   // share
  engine::Ref<ButtonCommon> _rightButton;  // leave
  engine::Ref<engine::ui::Text> _shareNotice;  // where the share went, or why it failed

 private:
  int _chapter = 0;
  int _area = 0;
  ClearRank _totalRank = ClearRank::None;
  bool _sharing = false;
  bool _closed = false;
};

}  // namespace pomra
