#pragma once
// One hexagonal cell of the talent board. A cell is bought with gold when it
// touches the start cell or a bought cell; "add a skill" cells can be bought
// anywhere. The board's layout (indices, talents, neighbours) is template data.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "game/frame/Enums.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

struct MasterTalentEntity;
struct SaveUserData;

class TalentPanelChip : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(TalentPanelChip)
 public:
  static constexpr float HIGHT_RATE = 0.8660254f;  // a regular hexagon's height per width

  int _index = 0;  // the cell's identity, what the save data records
  TalentType _talentType = TalentType::None;
  engine::Ref<engine::ui::RectTransform> _rectTransform;
  engine::Ref<ButtonCommon> _button;
  engine::Ref<engine::GameObject> _active;
  engine::Ref<engine::GameObject> _select;
  engine::Ref<engine::ui::RawImage> _icon;
  engine::Ref<engine::GameObject> _moneyObj;
  engine::Ref<engine::ui::Text> _moneyText;
  engine::Ref<engine::GameObject> _geted;
  std::vector<engine::Ref<TalentPanelChip>> _nextList;

  void Serialize(engine::Archive& ar) override {
    ar("_index", _index)("_talentType", _talentType)("_rectTransform", _rectTransform)("_button", _button)(
        "_active", _active)("_select", _select)("_icon", _icon)("_moneyObj", _moneyObj)("_moneyText", _moneyText)(
        "_geted", _geted)("_nextList", _nextList);
  }

  void Init();
  bool CanGet() const;
  bool IsGetNext() const;
  bool IsMoney() const;
  bool IsGet() const { return _isGet; }
  void SetOnSelect(std::function<void(TalentPanelChip*)> callback) { _onSelect = std::move(callback); }
  void GetTalent();
  void UnSetTalent();
  void UpdateDisplay();

  float Width() const;
  float Hight() const { return Width() * HIGHT_RATE; }
  const MasterTalentEntity* Master() const { return _master; }

  // The buy button's label for this cell as things stand.
  const char* GetButtonLabel() const;

 private:
  void OnClick();
  SaveUserData& User() const;

  bool _isGet = false;
  std::function<void(TalentPanelChip*)> _onSelect;
  const MasterTalentEntity* _master = nullptr;
};

}  // namespace pomra
