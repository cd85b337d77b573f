#pragma once
// A chaser's strike: its volumes switched on one after another on the frame
// clock, after a delay, each for a hold and with a gap after it. A volume
// touching the heroine hurts her by the owner's BULLET_ATTACK, with the
// strike's elements, once per entry. A strike that has begun runs out across
// changes of state; only Stop (death) cuts it short.

#include <array>
#include <cstddef>

#include "engine/core/Ref.h"
#include "game/audio/SoundDefine.h"
#include "game/enemy/EnemyAttackCollider.h"
#include "game/enemy/EnemyRoutine.h"
#include "game/frame/IHPHolder.h"

namespace pomra {

class EnemyBase;

class EnemyStrike {
 public:
  static constexpr size_t MAX_VOLUMES = 3;

  struct Timing {
    float delay = 0;        // seconds from the start to the first volume
    float holdSeconds = 0;  // each volume stays on this long,
    int holdFrames = 0;     // or this many frames
    int gapFrames = 0;      // frames between one volume going off and the next coming on
    SoundDefine::SeType se = SoundDefine::SeType::None;  // played as each volume comes on
  };

  // The kind names its volumes in its template; Serialize binds them here.
  engine::Ref<EnemyAttackCollider>& Volume(size_t index) { return _volumes[index]; }

  // Set-up: `count` volumes, each hooked to hurt the heroine, all hidden.
  void Init(EnemyBase* owner, size_t count, Timing timing, ElementTypes elements = {});
  void Start();
  // One frame of the frame clock.
  void Tick(float dt);
  // Cuts the strike short and hides every volume.
  void Stop();
  void SetVisible(size_t index, bool visible);
  // The volume that is on, -1 when none.
  int ActiveVolume() const;
  bool IsRunning() const { return _routine.IsRunning(); }

 private:
  void Run();
  void OnHit(engine::Collider* collider);

  std::array<engine::Ref<EnemyAttackCollider>, MAX_VOLUMES> _volumes;
  size_t _count = 0;
  EnemyBase* _owner = nullptr;
  Timing _timing;
  ElementTypes _elements;
  EnemyRoutine _routine;
};

}  // namespace pomra
