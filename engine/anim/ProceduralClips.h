#pragma once
// Built-in clips made in code, for the characters until authored motion
// exists. Humanoid clips drive kHumanoidSkeleton, enemy clips kEnemySkeleton.
//
//   Humanoid_Idle (loop), Humanoid_Run (loop), Humanoid_Attack (loop, 1 s so
//   that a state speed of 1 / interval makes one cycle per firing interval),
//   Humanoid_Die, Humanoid_Salute, Humanoid_Jumping (loop), Humanoid_TakeDamage;
//   Enemy_Idle (loop), Enemy_Move (loop), Enemy_Attack, Enemy_TakeDamage, Enemy_Die;
//   Title_Idle (loop), Title_Start on the "Logo" node;
//   Drone_Relax (loop), Drone_TakeDamage on the "RigMain" node.

#include "engine/anim/ClipRegistry.h"

namespace engine {

void RegisterHumanoidClips(ClipRegistry& registry);
void RegisterEnemyClips(ClipRegistry& registry);
void RegisterUiAndPropClips(ClipRegistry& registry);  // title logo and drone

// All of the above.
void RegisterBuiltinClips(ClipRegistry& registry);

}  // namespace engine
