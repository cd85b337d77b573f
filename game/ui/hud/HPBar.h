#pragma once
// The hit-point bar that floats above the heroine and above every enemy, and
// the damage, miss and heal numbers that pop up over it. All bars live under
// the stage screen's one bar root, so they draw together.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/CameraComponent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "game/frame/IHPHolder.h"
#include "game/skill/LevelUpAnim.h"

namespace pomra {

class DamageText;

class HPBar : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(HPBar)
 public:
  static constexpr float DAMAGE_TEXT_OFFSET = 40;  // canvas units between stacked damage numbers

  void Serialize(engine::Archive& ar) override {
    ar("_baseSlider", _baseSlider)("_hpText", _hpText)("_levelUp", _levelUp);
  }

  void Initialize(engine::Camera* camera, IHPHolder* hpHolder);
  void SetVisible(bool visible);
  void SetDamage(int damage, bool critical);
  void SetMiss();
  void SetHeal(int heal);
  void PlayLevelUp(std::function<void()> onFinish);

  // Follows the holder after the camera has moved for the frame.
  void LateUpdate() override;

  // Where the bar sits: canvas units from the canvas centre.
  engine::Vector2 CanvasPosition() const { return _canvasPosition; }
  // Damage numbers of this bar still on screen.
  size_t DamageTextCount() const { return _damageTextList.size(); }
  bool Initialized() const { return _initialized; }

  engine::Ref<engine::ui::Slider> _baseSlider;  // its fill shows the ratio
  engine::Ref<engine::ui::Text> _hpText;
  engine::Ref<LevelUpAnim> _levelUp;  // on the heroine's bar only

 private:
  void UpdateBar();
  void RemoveDamageText(DamageText* text);

  engine::Ref<engine::Camera> _targetTransCamera;
  IHPHolder* _hpHolder = nullptr;
  // The holder's object: the bar outliving its holder must not read it.
  engine::Ref<engine::GameObject> _holderObject;
  bool _initialized = false;
  std::vector<engine::Ref<engine::GameObject>> _defaultObjects;
  engine::Vector2 _screenSize;
  bool _isDispText = false;
  int _prevHp = -1;
  bool _isFlexible = false;
  int _defaultHp = -1;
  int _prevMaxHp = -1;
  float _defaultWidth = 0;
  std::vector<DamageText*> _damageTextList;
  engine::Vector2 _canvasPosition;
  std::string _hpString;  // reused: the number changes on every hit
};

}  // namespace pomra
