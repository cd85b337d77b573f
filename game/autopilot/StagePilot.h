#pragma once
// In a run the pilot plays like a decent player: it stands still so the
// heroine shoots, steps away from bodies that come too close, walks into the
// open goal, and taps through dialogs and stories. It only reads what is on
// the screen and answers with the stick and taps.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/frame/Enums.h"
#include "game/stage/GoalObject.h"

namespace engine {
class GameObject;
}

namespace pomra {

class PilotInput;
class SkillGetDialog;

class StagePilot {
 public:
  static constexpr float DODGE_DISTANCE = 2.2f;  // metres at which she steps away from a body
  static constexpr float GOAL_REACHED = 0.3f;    // metres to a path corner counted as reached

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

  engine::Ref<GoalObject> _goal;
  int _goalFloor = -1;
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
