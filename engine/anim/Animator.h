#pragma once
// The animation component: plays an animator controller on its object's hierarchy.
//
// Each frame, after behaviours' Update (the AnimSystem's Update hook), it advances the
// state machine by the frame's scaled seconds times `speed` and writes the animated
// channels into the local pose of the bone Transforms below it, so LateUpdate, nodes that
// follow bones and the renderer all see this frame's pose. Channels no clip drives keep
// the model's own values.
//
// Requests follow the runtime's timing (AnimatorRuntime.h): Play, CrossFade and
// parameters that open a transition take effect in the animator's next step, so within
// the Update that asked, GetCurrentAnimatorStateInfo still reports the old state.
//
// Bones are bound by node name once, at the first step after the controller is set
// (Transforms below this object, inactive ones included); call Rebind() after swapping
// the model. A disabled Animator, or one on an inactive object, holds its pose.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/BlendShapeSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator final : public Behaviour, public BlendShapeSource {
  ENGINE_COMPONENT(Animator)

 public:
  ~Animator() override;

  // Resource path of the controller, e.g. "Animator/PlayerAnimator". Setting it loads it
  // and restarts the state machine in its default states.
  const std::string& controller() const { return _controllerPath; }
  void set_controller(const std::string& path);
  // A controller built in code (tools, tests); the path becomes empty.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  bool hasController() const { return _runtime != nullptr; }

  float speed() const { return _speed; }  // multiplier of animation time; 0 freezes
  void set_speed(float speed);

  // Parameters (unknown names are logged once and ignored).
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  // By id: StringToHash(name), kept from Awake so per-frame calls compare numbers.
  static int StringToHash(std::string_view name) { return engine::StringToHash(name); }
  void SetBool(int id, bool value);
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  float GetFloat(int id) const;
  int GetInteger(int id) const;

  // State requests, taking effect at the next animator step.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = 0, float normalizedTimeOffset = 0);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0, float normalizedTimeOffset = 0);

  // Without a controller: an empty info (stateIndex -1).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int layerCount() const { return _runtime ? _runtime->layerCount() : 0; }

  // BlendShapeSource: the weights of this frame's pose.
  std::optional<float> GetBlendShapeWeight(std::string_view shape) const override;
  const std::vector<BlendShapeWeight>& blendShapeWeights() const override { return _shapeWeights; }

  // Clip events passed in this frame's step.
  const std::vector<AnimatorEvent>& firedEvents() const;
  // Bones of the controller found below this object (after the first step).
  int boundBoneCount() const { return static_cast<int>(_bones.size()); }
  void Rebind() { _bound = false; }

  // The state machine itself, for tools; null without a controller.
  AnimatorRuntime* runtime() { return _runtime.get(); }

  // AnimSystem: one frame of `dt` game seconds (before `speed`).
  void Step(float dt);

  void Serialize(Archive& ar) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Load();
  void Bind();
  void WritePose();

  std::string _controllerPath;
  float _speed = 1;

  std::unique_ptr<AnimatorRuntime> _runtime;
  struct BoundBone {
    int pose = 0;  // index into the runtime's bone poses
    Ref<Transform> node;
  };
  std::vector<BoundBone> _bones;
  std::vector<BlendShapeWeight> _shapeWeights;
  bool _bound = false;
  bool _registered = false;
};

}  // namespace engine
