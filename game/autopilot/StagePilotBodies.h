#pragma once
// What a player sees of an enemy's body and makes of it: how big it is
// drawn (a big body swings further) and whether it is winding up a strike
// (its attack pose shows), turned into the disc the pilot keeps out of.

#include "engine/core/Math.h"
#include "game/autopilot/StagePilotDodge.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace pomra {

struct PilotBodyLook {
  float height = 1;                         // metres the body is drawn tall
  const engine::Animator* pose = nullptr;  // what shows its motion, if anything
};

struct PilotBodyReach {
  static constexpr float RADIUS = 1.6f;            // metres a soldier-sized body's touch or strike reaches
  // Metres she would rather keep from any body: room to see a swing coming
  // and step out of it, yet near enough to go on shooting. Kept wider (or
  // wider for big bodies) she spends a boss fight walking, not shooting.
  static constexpr float KEEP_AWAY = 2.4f;
  static constexpr float STANDARD_HEIGHT = 1.15f;  // bodies up to this tall reach as far as a soldier
  static constexpr float WIND_UP_LEAD = 0.3f;      // share of its reach a winding-up body's danger moves ahead
};

// Measured once per body: the tallest mesh it draws, at its drawn scale.
PilotBodyLook LookOf(const engine::GameObject* body);
// Its pose is a strike's: an attack animation is playing.
bool IsWindingUp(const PilotBodyLook& look);
// The disc a body threatens. Standing or walking, its touch; winding up,
// its swing, which reaches further the taller it is drawn and sits ahead of
// it, where the blow lands.
PilotThreat BodyThreat(engine::Vector3 position, engine::Vector3 velocity, engine::Vector3 facing, float height,
                       bool windingUp);

}  // namespace pomra
