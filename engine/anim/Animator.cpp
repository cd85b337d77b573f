/*
 * Plays an animator controller on a hierarchy of transforms. The state machine and its parameters
 * live in an AnimatorRuntime, which exists only while a controller is loaded; most methods forward
 * to it and do nothing or return a neutral value without one. While enabled, the component is
 * registered with AnimSystem, whose update calls Step: bind bones by name if needed, advance the
 * runtime, write the pose to the transforms.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// Lives for the whole program because firedEvents returns a reference to it.
const std::vector<AnimatorEvent> kNoEvents;
}

// AnimSystem holds plain pointers, so an animator still registered must take itself out before its
// memory goes.
Animator::~Animator() {
  if (_registered)
    if (AnimSystem* sys = AnimSystem::Get()) sys->Remove(this);
}

void Animator::Serialize(Archive& ar) {
  ar.AssetPath("controller", _controllerPath);
  ar("speed", _speed);
}

void Animator::Awake() {
  // A runtime that is already there, for instance from set_controller, is kept with its state
  // instead of being loaded again.
  if (!_controllerPath.empty() && !_runtime) Load();
}

void Animator::OnEnable() {
  if (AnimSystem* sys = AnimSystem::Get()) {
    sys->Add(this);
    // Set only when a system took the animator. If none is installed yet, it is not stepped until
    // it is enabled again.
    _registered = true;
  }
}

void Animator::OnDisable() {
  if (!_registered) return;
  _registered = false;
  if (AnimSystem* sys = AnimSystem::Get()) sys->Remove(this);
}

void Animator::set_controller(const std::string& path) {
  _controllerPath = path;
  // Dropped before loading, so a failed load or an empty path leaves no controller rather than the
  // old one. Parameter values go with it.
  _runtime.reset();
  if (!path.empty()) Load();
  _bound = false;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The path no longer describes what is playing, so it is cleared and Serialize does not pair the
  // old file with this controller. A null controller just removes the current one.
  _controllerPath.clear();
  _runtime = controller ? std::make_unique<AnimatorRuntime>(std::move(controller)) : nullptr;
  if (_runtime) _runtime->SetSpeed(_speed);
  // Bone indices belong to one controller, so the next Step must look the nodes up again.
  _bound = false;
}

void Animator::Load() {
  auto c = Resources::Load<AnimatorController>(_controllerPath);
  if (!c) {
    Log::Error("Animator on '" + gameObject()->name() + "': controller '" + _controllerPath + "' could not be loaded");
    _runtime.reset();
    return;
  }
  _runtime = std::make_unique<AnimatorRuntime>(std::move(c));
  // A new runtime knows nothing of the speed set earlier; the component's copy carries it across
  // controller changes.
  _runtime->SetSpeed(_speed);
}

void Animator::set_speed(float speed) {
  _speed = speed;
  if (_runtime) _runtime->SetSpeed(speed);
}

void Animator::SetBool(std::string_view name, bool value) {
  // Without a runtime the value is dropped, not kept for later, so set parameters after the
  // controller. The other setters and triggers behave alike.
  if (_runtime) _runtime->SetBool(name, value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (_runtime) _runtime->SetFloat(name, value);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (_runtime) _runtime->SetInteger(name, value);
}
void Animator::SetTrigger(std::string_view name) {
  if (_runtime) _runtime->SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
  if (_runtime) _runtime->ResetTrigger(name);
}
bool Animator::GetBool(std::string_view name) const { return _runtime && _runtime->GetBool(name); }
float Animator::GetFloat(std::string_view name) const { return _runtime ? _runtime->GetFloat(name) : 0.0f; }
int Animator::GetInteger(std::string_view name) const { return _runtime ? _runtime->GetInteger(name) : 0; }

void Animator::SetBool(int id, bool value) {
  if (_runtime) _runtime->SetBool(id, value);
}
void Animator::SetFloat(int id, float value) {
  if (_runtime) _runtime->SetFloat(id, value);
}
void Animator::SetInteger(int id, int value) {
  if (_runtime) _runtime->SetInteger(id, value);
}
void Animator::SetTrigger(int id) {
  if (_runtime) _runtime->SetTrigger(id);
}
void Animator::ResetTrigger(int id) {
  if (_runtime) _runtime->ResetTrigger(id);
}
bool Animator::GetBool(int id) const { return _runtime && _runtime->GetBool(id); }
float Animator::GetFloat(int id) const { return _runtime ? _runtime->GetFloat(id) : 0.0f; }
int Animator::GetInteger(int id) const { return _runtime ? _runtime->GetInteger(id) : 0; }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (_runtime) _runtime->Play(stateName, layer, normalizedTime);
}
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
  if (_runtime) _runtime->CrossFade(stateName, normalizedDuration, layer, normalizedTimeOffset);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTimeOffset) {
  if (_runtime) _runtime->CrossFadeInFixedTime(stateName, seconds, layer, normalizedTimeOffset);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  return _runtime ? _runtime->GetCurrentStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  return _runtime ? _runtime->GetNextStateInfo(layer) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int layer) const { return _runtime && _runtime->IsInTransition(layer); }

std::optional<float> Animator::GetBlendShapeWeight(std::string_view shape) const {
  // An empty result means no weight is available, which differs from a weight of 0; WritePose
  // leaves such shapes out.
  return _runtime ? _runtime->GetBlendShapeWeight(shape) : std::nullopt;
}

// The reference may point into the runtime, so do not hold it across a change of controller.
const std::vector<AnimatorEvent>& Animator::firedEvents() const {
  return _runtime ? _runtime->firedEvents() : kNoEvents;
}

// Needs a runtime. Names without a node are skipped, but each pair keeps its index into the pose
// list: if the second of three bones is missing, indices 0 and 2 remain. Nodes added or renamed
// later are not picked up until the next binding.
void Animator::Bind() {
  _bound = true;
  _bones.clear();
  const std::vector<std::string>& names = _runtime->boneNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // The animator's own node is tried first, so a controller can also move the object it sits on.
    Transform* node = transform()->name() == names[i] ? transform() : transform()->FindDeep(names[i]);
    if (node) _bones.push_back({static_cast<int>(i), node});
  }
}

void Animator::Step(float dt) {
  if (!_runtime) return;
  // Binding waits until the first step, so children added after the controller was set are still
  // found.
  if (!_bound) Bind();
  _runtime->Update(dt);
  WritePose();
}

void Animator::WritePose() {
  const std::vector<BonePose>& poses = _runtime->bonePoses();
  for (const BoundBone& b : _bones) {
    Transform* t = b.node.get();
    if (!t) continue;  // the node went with its object
    const BonePose& p = poses[b.pose];
    // Only channels marked in the pose are written; the others keep what the transform already
    // holds, such as a scale set by other code.
    if (p.channels & kChannelPosition) t->set_localPosition(p.position);
    if (p.channels & kChannelRotation) t->set_localRotation(p.rotation);
    if (p.channels & kChannelScale) t->set_localScale(p.scale);
  }
  // Rebuilt on every step, so a shape that no longer has a weight drops out of the list.
  _shapeWeights.clear();
  for (const std::string& shape : _runtime->blendShapeNames())
    if (std::optional<float> w = _runtime->GetBlendShapeWeight(shape)) _shapeWeights.push_back({shape, *w});
}

}  // namespace engine
