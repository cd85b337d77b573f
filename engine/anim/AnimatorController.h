#pragma once
// The definition of an animation state machine: parameters, layers, states,
// transitions and blend trees. Filled by LoadAnimatorController (or by code),
// shared read-only by every Animator that plays it.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParameterType { Bool, Trigger, Float, Int };

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultFloat = 0;    // Float
  int defaultInt = 0;        // Int
  bool defaultBool = false;  // Bool, Trigger (set at start)
};

enum class ConditionMode {
  True,      // Bool is true, or Trigger is set (and is consumed)
  False,     // Bool is false
  Greater,   // Float or Int > threshold
  Less,      // Float or Int < threshold
  Equals,    // Int == threshold
  NotEqual,  // Int != threshold
};

struct ConditionDef {
  int parameter = -1;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::True;
  float threshold = 0;
};

inline constexpr int kAnyState = -1;

struct TransitionDef {
  int from = kAnyState;                  // state index in the layer, or kAnyState
  int to = -1;                           // state index in the layer
  std::vector<ConditionDef> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;      // normalised time of the source state at which the transition may start
  float duration = 0.25f;  // normalised (of the source state's length) or seconds, see fixedDuration
  bool fixedDuration = false;
  float offset = 0;                  // normalised time the destination starts at
  bool canTransitionToSelf = false;  // Any State only: may restart the state it is already in
};

struct BlendChildDef {
  std::shared_ptr<const AnimationClip> clip;
  float threshold = 0;  // 1D: parameter value where this clip has full weight
  Vector2 position;     // 2D: (x parameter, y parameter) where this clip has full weight
  float timeScale = 1;  // playback speed of this child relative to the state
};

enum class BlendTreeType { None, Simple1D, Freeform2D };

struct BlendTreeDef {
  BlendTreeType type = BlendTreeType::None;
  int parameterX = -1;                  // Float parameter (1D: the only one)
  int parameterY = -1;                  // Float parameter, 2D only
  std::vector<BlendChildDef> children;  // 1D: sorted by threshold
};

struct StateDef {
  std::string name;
  int nameHash = 0;                           // StringToHash(name)
  std::shared_ptr<const AnimationClip> clip;  // null when the state plays a blend tree (or nothing)
  BlendTreeDef blendTree;
  float speed = 1;          // playback multiplier
  int speedParameter = -1;  // Float parameter multiplied into speed, -1 = none
  bool loop = false;
  std::vector<TransitionDef> transitions;  // from this state, in priority order
};

struct LayerDef {
  std::string name;
  float weight = 1;  // override weight 0..1; layer 0 is always full
  int defaultState = 0;
  std::vector<StateDef> states;
  std::vector<TransitionDef> anyStateTransitions;  // checked before the current state's own

  int FindState(std::string_view stateName) const;
};

struct AnimatorController {
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;

  int FindParameter(std::string_view parameterName) const;
};

// Stable 32-bit hash of a state or parameter name (FNV-1a), the same on every run.
int StringToHash(std::string_view name);

// Blend weights of a tree's children for the current parameter values; they
// sum to 1 (all zero when there are no children). `out` is resized.
void ComputeBlendWeights(const BlendTreeDef& tree, float x, float y, std::vector<float>& out);

}  // namespace engine
