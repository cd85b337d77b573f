#pragma once
// Runtime of one animation state machine: parameters, the playing state of
// each layer, transitions, and the blended pose of bones and blend shapes.
//
// Timing rules the game relies on:
// - Play / CrossFade (and parameters that satisfy a transition) take effect on
//   the next Update, never at the call: until then GetCurrentStateInfo still
//   reports the previous state.
// - During a cross-fade the current state is the one being left and the next
//   state is the one being entered (IsInTransition is true); the destination
//   becomes current when the blend completes. A Play without fade makes the
//   state current in that next Update.
// - normalizedTime grows past 1 on looping states (the integer part counts
//   finished loops) and stops at exactly 1 on non-looping ones, where it stays.
// - A speed of 0 freezes everything: no time passes, no transition starts or
//   progresses, requests wait until the speed is non-zero again.
// - Triggers stay set until a transition that tests them fires (or
//   ResetTrigger); the firing transition consumes them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"

namespace engine {

struct AnimatorStateInfo {
  std::string_view name;     // empty when there is no such state (e.g. no next state)
  int nameHash = 0;          // StringToHash(name)
  int stateIndex = -1;       // index in the layer's states, -1 = none
  float normalizedTime = 0;  // see the timing rules above
  float length = 0;          // seconds of one cycle at speed 1 (blend trees: weighted by the current mix)
  float speed = 1;           // state speed times its speed parameter (the animator speed not included)
  bool loop = false;

  bool IsName(std::string_view n) const { return stateIndex >= 0 && name == n; }
};

// A clip event passed during the last Update.
struct AnimatorEvent {
  std::string_view name;
  std::string_view state;
  int layer = 0;
};

class AnimatorRuntime {
 public:
  // Without a controller the animator has no state and drives no bone.
  explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller = nullptr);

  const AnimatorController& controller() const { return *_controller; }
  int layerCount() const { return static_cast<int>(_layers.size()); }

  // Parameters. Unknown names and wrong types are logged once per name and ignored.
  // A Bool setter on a trigger sets or resets it; a trigger setter on a bool sets it true.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;  // Bool or Trigger
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return _controller->FindParameter(name) >= 0; }
  // The same by id, StringToHash(name), computed once (say in Awake) so that
  // per-frame calls compare numbers, not strings. Unknown ids are logged once.
  void SetBool(int id, bool value);
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  float GetFloat(int id) const;
  int GetInteger(int id) const;

  // State requests, applied on the next Update. An unknown state is logged and ignored.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = 0, float normalizedTimeOffset = 0);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0, float normalizedTimeOffset = 0);

  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  float GetTransitionProgress(int layer = 0) const;  // 0..1 of the running blend, 0 when none

  float GetSpeed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }  // multiplier of all time; 0 freezes

  // Advances by dt seconds (scaled by the speed) and recomputes the pose.
  void Update(float dt);

  // Pose after the last Update (the default state's first frame before any).
  // Bones are every bone some clip of the controller drives.
  const std::vector<std::string>& boneNames() const { return _boneNames; }
  const std::vector<BonePose>& bonePoses() const { return _bones; }
  const BonePose* FindBonePose(std::string_view bone) const;  // null when no clip drives it
  // Binds the caller's bone list once; GetBoundBonePose(i) is then the pose of
  // names[i] (channels 0 when no clip drives it).
  void BindBones(const std::vector<std::string>& names);
  const BonePose& GetBoundBonePose(int boundIndex) const;

  const std::vector<std::string>& blendShapeNames() const { return _shapeNames; }
  // Weight 0..1 of a blend shape, nullopt when no clip drives it.
  std::optional<float> GetBlendShapeWeight(std::string_view shape) const;
  void BindBlendShapes(const std::vector<std::string>& names);
  std::optional<float> GetBoundBlendShapeWeight(int boundIndex) const;

  const std::vector<AnimatorEvent>& firedEvents() const { return _events; }

 private:
  struct Playback {
    int state = -1;
    float normalizedTime = 0;
  };
  enum class RequestKind { Play, CrossFade, CrossFadeFixed };
  struct Request {
    RequestKind kind = RequestKind::Play;
    int state = -1;
    float time = 0;      // normalised start time (Play) or offset (cross-fades)
    float duration = 0;  // normalised or seconds by kind
  };
  struct LayerRuntime {
    Playback current;
    Playback next;
    bool inTransition = false;
    float elapsed = 0;   // seconds of animator time into the blend
    float duration = 0;  // seconds
    std::optional<Request> pending;
    // When a blend is interrupted its mix so far becomes a still source pose.
    bool frozenSource = false;
    std::vector<BonePose> frozenBones;
    std::vector<float> frozenShapes;
    std::vector<uint8_t> frozenShapeSet;
  };
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  // One layer's weighted sum of poses; kept between frames so its storage is reused.
  struct Accumulator {
    struct Bone {
      Vector3 position;
      float positionWeight = 0;
      Quaternion rotation{0, 0, 0, 0};
      float rotationWeight = 0;
      Vector3 scale;
      float scaleWeight = 0;
    };
    std::vector<Bone> bones;
    std::vector<float> shapes;
    std::vector<float> shapeWeights;
    void Reset(size_t boneCount, size_t shapeCount);
    void Add(int index, const BonePose& p, float w);
    BonePose Result(int index) const;
  };

  int ResolveParameter(std::string_view name) const;
  int ResolveParameter(int id) const;
  int FindParameter(int id) const;
  bool IsOfType(int index, ParameterType type, const char* typeName) const;
  void SetBoolAt(int index, bool value);
  void SetFloatAt(int index, float value);
  void SetIntegerAt(int index, int value);
  bool GetBoolAt(int index) const;
  float GetFloatAt(int index) const;
  int GetIntegerAt(int index) const;
  int ResolveState(std::string_view name, int layer) const;
  void Request_(int layer, Request request);

  const StateDef& State(int layer, int state) const { return _controller->layers[layer].states[state]; }
  float StateSpeed(const StateDef& s) const;
  float StateLength(const StateDef& s) const;
  AnimatorStateInfo InfoOf(int layer, const Playback& p) const;
  bool ConditionsHold(const TransitionDef& t) const;
  bool ExitTimeReached(const TransitionDef& t, const StateDef& s, float before, float after) const;
  void ConsumeTriggers(const TransitionDef& t);
  void StartTransition(int layer, int to, float offset, float seconds);
  void StartFromRequest(int layer);
  bool StartFromConditions(int layer, float before, float after, bool exitTimeOnly);
  void Advance(int layer, float dt);
  void AdvancePlayback(int layer, Playback& p, float dt);
  void SampleState(int layer, const Playback& p, float weight, Accumulator& acc) const;
  void EvaluateLayer(int layer, Accumulator& acc) const;
  void EvaluatePose();

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<ParameterValue> _params;
  std::vector<int> _paramIds;  // StringToHash of each parameter's name
  std::vector<LayerRuntime> _layers;
  float _speed = 1;

  std::vector<std::string> _boneNames;
  std::vector<std::string> _shapeNames;
  // Per clip: for each bone track / shape track, its index in the tables above.
  std::vector<const AnimationClip*> _clipKeys;
  std::vector<std::vector<int>> _clipBoneIndex;
  std::vector<std::vector<int>> _clipShapeIndex;

  std::vector<BonePose> _bones;
  std::vector<float> _shapes;
  std::vector<uint8_t> _shapeSet;
  std::vector<int> _boundBones;
  std::vector<int> _boundShapes;
  std::vector<AnimatorEvent> _events;
  mutable std::vector<float> _weightScratch;
  mutable std::vector<float> _sampleWeights;
  mutable Accumulator _acc;
  mutable std::vector<std::string> _warned;
  mutable std::vector<int> _warnedIds;
};

}  // namespace engine
