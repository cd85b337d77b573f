/*
 * Adapts PlayerController to the IExpHolder interface that ExpBar reads, which keeps ExpBar.cpp
 * free of the player headers. Each getter resolves the reference anew, so the bar can go on
 * polling after the player is gone.
 */
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/ui/hud/ExpBar.h"

#include "engine/ui/RectTransform.h"

namespace pomra {

namespace {
// The heroine as the bar reads her; a heroine gone reads as level 1, dead.
class PlayerExpHolder : public IExpHolder {
 public:
  explicit PlayerExpHolder(PlayerController* player) : _player(player) {}
  int Level() const override {
    PlayerController* p = _player.get();
    return p ? p->Level() : 1;
  }
  int CurrentExpDiff() const override {
    PlayerParams* params = Params();
    return params ? params->CurrentExpDiff() : 0;
  }
  int NeedNextExpDiff() const override {
    PlayerParams* params = Params();
    // A need of 0 makes ExpBar::TargetValue return 1, a full bar, instead of dividing by it.
    return params ? params->NeedNextExpDiff() : 0;
  }
  int CurrentHp() const override {
    PlayerController* p = _player.get();
    return p ? p->CurrentHp() : 0;
  }
  HPBar* GetHpBar() const override {
    PlayerController* p = _player.get();
    return p ? p->GetHpBar() : nullptr;
  }

 private:
  PlayerParams* Params() const {
    PlayerController* p = _player.get();
    return p ? p->GetPlayerParams() : nullptr;
  }
  engine::Ref<PlayerController> _player;
};
}  // namespace

void ExpBar::Initialize(PlayerController* player, bool isPauseResume) {
  // A null player gives an empty holder, and ExpBar::Update then returns at once.
  Initialize(player ? std::make_unique<PlayerExpHolder>(player) : std::unique_ptr<IExpHolder>(), isPauseResume);
}

}  // namespace pomra
