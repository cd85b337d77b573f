/*
 * Plays a timed sequence of hit volumes and turns the player's contact with one into damage. Start
 * and Tick both lead to Run, which takes each step of _routine that is due and leaves at the first
 * wait. Init has to come before Start, since it sets the count and timing that Run reads.
 */
#include "game/enemy/EnemyStrike.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/GameDefine.h"
#include "game/player/PlayerController.h"

namespace pomra {

void EnemyStrike::Init(EnemyBase* owner, size_t count, Timing timing, ElementTypes elements) {
  _owner = owner;
  _count = std::min(count, MAX_VOLUMES);
  _timing = timing;
  _elements = elements;
  for (size_t i = 0; i < _count; ++i) {
    // The callback holds this, so the strike must stay at the same address while its volumes can
    // still report hits.
    if (EnemyAttackCollider* c = _volumes[i].get()) c->SetCallback([this](engine::Collider* o) { OnHit(o); });
    SetVisible(i, false);
  }
}

void EnemyStrike::Start() {
  _routine.Start();
  // Run at once arms the delay; with a delay of 0 the first volume comes on within this call.
  Run();
}

void EnemyStrike::Tick(float dt) {
  if (!_routine.IsRunning()) return;
  _routine.Tick(dt);
  Run();
}

void EnemyStrike::Stop() {
  _routine.Stop();
  for (size_t i = 0; i < _count; ++i) SetVisible(i, false);
}

// Step 0 waits the delay; then two steps a volume: on (sound, hold), off (gap).
void EnemyStrike::Run() {
  for (int step; (step = _routine.Take()) >= 0;) {
    if (step == 0) {
      _routine.WaitSeconds(_timing.delay);
      continue;
    }
    // Steps 1 and 2 belong to volume 0, steps 3 and 4 to volume 1. With a count of 1, step 3 gives
    // volume 1 and ends the strike.
    const auto volume = static_cast<size_t>((step - 1) / 2);
    if (volume >= _count) {
      _routine.Stop();
      break;
    }
    if ((step - 1) % 2 == 0) {
      if (_timing.se != SoundDefine::SeType::None) EnemyBase::PlaySe(_timing.se);
      SetVisible(volume, true);
      // Frames win when both holds are set.
      if (_timing.holdFrames > 0)
        _routine.WaitFrames(_timing.holdFrames);
      else
        _routine.WaitSeconds(_timing.holdSeconds);
    } else {
      SetVisible(volume, false);
      _routine.WaitFrames(_timing.gapFrames);
    }
  }
}

void EnemyStrike::SetVisible(size_t index, bool visible) {
  if (index >= MAX_VOLUMES) return;
  if (EnemyAttackCollider* c = _volumes[index].get()) c->gameObject()->SetActive(visible);
}

int EnemyStrike::ActiveVolume() const {
  for (size_t i = 0; i < _count; ++i)
    if (const EnemyAttackCollider* c = _volumes[i].get(); c && c->gameObject()->activeSelf())
      return static_cast<int>(i);
  return -1;
}

void EnemyStrike::OnHit(engine::Collider* collider) {
  PlayerController* player = _owner ? _owner->GetPlayer() : nullptr;
  if (!collider || !collider->gameObject()->CompareTag(Tags::PLAYER) || !player) return;
  player->OnDamage(_owner->BULLET_ATTACK, _elements, false, _owner->gameObject(), true);
}

}  // namespace pomra
