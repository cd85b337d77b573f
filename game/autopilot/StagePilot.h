#pragma once
// In a run the pilot plays like a decent player: it stands still so the
// heroine shoots, steps out of the way of bullets, charges, strikes and the
// spots arced shots come down on, keeps its distance from bodies, walks into
// the open goal, and taps through dialogs and stories. It only reads what is
// on the screen (where things are and how they move) and answers with the
// stick and taps.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autopilot/StagePilotBodies.h"
#include "game/autopilot/StagePilotDodge.h"
#include "game/frame/Enums.h"
#include "game/stage/GoalObject.h"

namespace engine {
class GameObject;
}

namespace pomra {

class EnemyBase;
class PilotInput;
class PlayerController;
class SkillGetDialog;
class StageController;

class StagePilot {
 public:
  static constexpr float GOAL_REACHED = 0.3f;    // metres to a path corner counted as reached
  static constexpr float BULLET_RADIUS = 0.9f;   // metres from a bullet's centre that still hit her
  static constexpr float LANDING_RADIUS = 1.4f;  // metres around an arced shot's landing spot
  static constexpr float STALL_TIME = 3.0f;      // seconds without a hit before she goes looking
  static constexpr float STALL_WALK = 1.0f;      // seconds of each walk while looking
  static constexpr float STALL_STAND = 1.5f;     // seconds of each stand between them

  void Enter();
  void Step(PilotInput& input);

  // Stick input for a direction on the floor (x, z); the stage camera looks
  // along +z, so the stick's up is the floor's +z.
  static engine::Vector2 StickFor(engine::Vector3 floorDirection);

 private:
  bool AnswerDialogs(PilotInput& input);
  void ChooseSkill(SkillGetDialog& draw, PilotInput& input);
  void Play(PilotInput& input);
  GoalObject* Goal();
  // What can hurt her now, as seen: bodies with the motion since the last
  // frame, bullets in flight, landing spots of arced shots.
  void SeeThreats(StageController& stage, float dt);
  void WalkToGoal(engine::Vector3 at, PilotInput& input);
  void WalkTowards(engine::Vector3 at, engine::Vector3 target, PilotInput& input);

  engine::Ref<GoalObject> _goal;
  int _goalFloor = -1;
  struct Seen {
    const EnemyBase* enemy;
    engine::Vector3 position;
    PilotBodyLook look;
  };
  std::vector<Seen> _seen, _seenNow;
  int _seenFloor = -1;
  std::vector<PilotThreat> _threats;
  // Standing gets nowhere when the foe left is out of her line of fire:
  // the foes' hit points (as their bars show) not falling for a while
  // sends her towards the nearest one.
  int64_t _foesHp = -1;
  float _stallTimer = 0;
};

// The offer the pilot takes: the first by its fixed skill priority (-1 when
// nothing is offered).
int PreferredOffer(const std::vector<SkillType>& offers);

// While a story covers the screen, a tap in the middle turns its page; true
// when one is showing.
bool TapThroughStory(PilotInput& input);

// The button a player would press to move on in a dialog: its label decides,
// then the first one that can be pressed. Null when there is none.
engine::GameObject* ProceedButtonOf(engine::GameObject* dialog);

}  // namespace pomra
