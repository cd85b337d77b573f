/*
 * Plays an animator controller: a state machine per layer decides which clips run, and the sampled
 * clips are blended into one pose of named bones and blend shapes. The constructor merges the
 * names from the clips into flat tables, and the accumulator, the frozen mixes and the final pose
 * are indexed by them. Setters store parameter values and state requests are queued per layer;
 * Update then starts transitions, advances time and collects clip events layer by layer, and
 * rebuilds the pose at the end. The pose getters read that last result, so a request shows in them
 * after the next Update that runs.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kMinLength = 1e-4f;  // seconds; keeps zero-length mixes from dividing by zero

// Returns the position of the first equal name. With add set, a missing name is appended, so
// indices handed out earlier stay valid; without it, a missing name gives -1.
int IndexOf(std::vector<std::string>& names, const std::string& name, bool add) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  if (!add) return -1;
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

// True when some k + mark lies in (before, after].
bool Crossed(float before, float after, float mark) {
  // Standing still or running backwards crosses nothing, so looping events and looping exit times
  // need time to move forward.
  if (after <= before) return false;
  // Counts whole cycles relative to the mark. From 0.9 to 1.3 with mark 0.25, floor(1.05) = 1
  // exceeds floor(0.65) = 0, so it was crossed. Landing exactly on the mark counts in that step
  // and not again in the following one.
  return std::floor(after - mark) > std::floor(before - mark) || (before < mark && after >= mark);
}

}  // namespace

// Zero weight is the sign for "nothing drives this", which Result and the shape loops test, so the
// weights must be cleared together with the sums.
void AnimatorRuntime::Accumulator::Reset(size_t boneCount, size_t shapeCount) {
  // assign keeps the capacity: after the first frame this allocates nothing.
  bones.assign(boneCount, Bone{});
  shapes.assign(shapeCount, 0.0f);
  shapeWeights.assign(shapeCount, 0.0f);
}

// Adds one weighted contribution, with a separate weight sum per channel. A clip that lacks a
// channel therefore does not dilute it: position 2 at weight 0.25 plus 4 at 0.75 gives 3.5, but if
// the second clip has no position, the result is 0.5 / 0.25 = 2.
void AnimatorRuntime::Accumulator::Add(int index, const BonePose& p, float w) {
  Bone& b = bones[index];
  if (p.channels & kChannelPosition) {
    b.position += p.position * w;
    b.positionWeight += w;
  }
  if (p.channels & kChannelRotation) {
    Quaternion q = p.rotation;
    // Keep every contribution in the same hemisphere so opposite-signed
    // equal rotations do not cancel out.
    if (b.rotationWeight > 0 && Quaternion::Dot(b.rotation, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    // The running sum is not a unit quaternion; Result normalises it once all contributions are
    // in.
    b.rotation = {b.rotation.x + q.x * w, b.rotation.y + q.y * w, b.rotation.z + q.z * w, b.rotation.w + q.w * w};
    b.rotationWeight += w;
  }
  if (p.channels & kChannelScale) {
    b.scale += p.scale * w;
    b.scaleWeight += w;
  }
}

// Turns the sums into a pose. Channels that received no weight keep their flag clear, so callers
// can tell them from channels animated to a default value.
BonePose AnimatorRuntime::Accumulator::Result(int index) const {
  const Bone& b = bones[index];
  BonePose p;
  if (b.positionWeight > 0) {
    p.position = b.position / b.positionWeight;
    p.channels |= kChannelPosition;
  }
  if (b.rotationWeight > 0) {
    // Normalising cancels the total weight, so no division by rotationWeight is needed here.
    p.rotation = b.rotation.normalized();
    p.channels |= kChannelRotation;
  }
  if (b.scaleWeight > 0) {
    p.scale = b.scale / b.scaleWeight;
    p.channels |= kChannelScale;
  }
  return p;
}

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
  // An empty controller stands in for null, so the other methods can dereference _controller
  // without checking.
  if (!_controller) _controller = std::make_shared<const AnimatorController>();
  // _params and _paramIds run parallel to the controller's parameters: one index serves all three.
  for (const ParameterDef& p : _controller->parameters) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    _params.push_back(v);
    _paramIds.push_back(StringToHash(p.name));
  }
  // Registers a clip once, keyed by its address, and stores for each of its tracks the index into
  // the shared name tables. SampleState relies on the three _clip vectors staying parallel and on
  // every clip it plays having been added here.
  auto addClip = [this](const std::shared_ptr<const AnimationClip>& clip) {
    if (!clip || std::find(_clipKeys.begin(), _clipKeys.end(), clip.get()) != _clipKeys.end()) return;
    std::vector<int> bones, shapes;
    for (const BoneTrack& t : clip->bones) bones.push_back(IndexOf(_boneNames, t.bone, true));
    for (const BlendShapeTrack& t : clip->blendShapes) shapes.push_back(IndexOf(_shapeNames, t.shape, true));
    _clipKeys.push_back(clip.get());
    _clipBoneIndex.push_back(std::move(bones));
    _clipShapeIndex.push_back(std::move(shapes));
  };
  for (const LayerDef& layer : _controller->layers) {
    LayerRuntime rt;
    if (!layer.states.empty()) rt.current.state = layer.defaultState;
    _layers.push_back(rt);
    for (const StateDef& s : layer.states) {
      addClip(s.clip);
      for (const BlendChildDef& c : s.blendTree.children) addClip(c.clip);
    }
  }
  // An interrupted transition freezes the mix reached so far. Its room is
  // made now: the first interruption comes at any time in play, long after
  // a scene has settled, and must not allocate then.
  for (LayerRuntime& rt : _layers) {
    // The sizes are final only now: the name tables keep growing until the last layer's clips have
    // been added.
    rt.frozenBones.resize(_boneNames.size());
    rt.frozenShapes.resize(_shapeNames.size());
    rt.frozenShapeSet.resize(_shapeNames.size());
  }
  // Makes the pose of the default states readable before the first Update.
  EvaluatePose();
}

// ---- parameters -------------------------------------------------------------

int AnimatorRuntime::ResolveParameter(std::string_view name) const {
  int index = _controller->FindParameter(name);
  if (index < 0 && std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
    // Remembering the name keeps a caller that repeats a wrong name every frame from filling the
    // log.
    _warned.emplace_back(name);
    Log::Warning("Animator '" + _controller->name + "': parameter '" + std::string(name) + "' does not exist");
  }
  return index;
}

int AnimatorRuntime::FindParameter(int id) const {
  for (size_t i = 0; i < _paramIds.size(); ++i)
    if (_paramIds[i] == id) return static_cast<int>(i);
  return -1;
}

int AnimatorRuntime::ResolveParameter(int id) const {
  // Ids have their own warned list, because the name behind an unknown hash cannot be recovered
  // for the message.
  int index = FindParameter(id);
  if (index < 0 && std::find(_warnedIds.begin(), _warnedIds.end(), id) == _warnedIds.end()) {
    _warnedIds.push_back(id);
    Log::Warning("Animator '" + _controller->name + "': no parameter has the id " + std::to_string(id));
  }
  return index;
}

namespace {
bool IsBoolish(ParameterType t) { return t == ParameterType::Bool || t == ParameterType::Trigger; }
}  // namespace

bool AnimatorRuntime::IsOfType(int i, ParameterType type, const char* typeName) const {
  const ParameterDef& def = _controller->parameters[i];
  // A bool request also accepts triggers: a trigger is stored in the same b field and differs in
  // that a transition it helps to start clears it.
  if (type == ParameterType::Bool ? IsBoolish(def.type) : def.type == type) return true;
  Log::Warning("Animator '" + _controller->name + "': parameter '" + def.name + "' is not " + typeName);
  return false;
}

// The typed setters take the -1 of a failed lookup and do nothing, so the name and id overloads
// need no check of their own. A type mismatch leaves the value untouched.
void AnimatorRuntime::SetBoolAt(int i, bool value) {
  if (i >= 0 && IsOfType(i, ParameterType::Bool, "a bool")) _params[i].b = value;
}
void AnimatorRuntime::SetFloatAt(int i, float value) {
  if (i >= 0 && IsOfType(i, ParameterType::Float, "a float")) _params[i].f = value;
}
void AnimatorRuntime::SetIntegerAt(int i, int value) {
  if (i >= 0 && IsOfType(i, ParameterType::Int, "an int")) _params[i].i = value;
}
// The typed getters answer false or 0 for an unknown parameter or one of another type, without
// logging.
bool AnimatorRuntime::GetBoolAt(int i) const {
  return i >= 0 && IsBoolish(_controller->parameters[i].type) && _params[i].b;
}
float AnimatorRuntime::GetFloatAt(int i) const {
  return i >= 0 && _controller->parameters[i].type == ParameterType::Float ? _params[i].f : 0.0f;
}
int AnimatorRuntime::GetIntegerAt(int i) const {
  return i >= 0 && _controller->parameters[i].type == ParameterType::Int ? _params[i].i : 0;
}

void AnimatorRuntime::SetBool(std::string_view name, bool value) { SetBoolAt(ResolveParameter(name), value); }
void AnimatorRuntime::SetTrigger(std::string_view name) { SetBool(name, true); }
void AnimatorRuntime::ResetTrigger(std::string_view name) { SetBool(name, false); }
void AnimatorRuntime::SetFloat(std::string_view name, float value) { SetFloatAt(ResolveParameter(name), value); }
void AnimatorRuntime::SetInteger(std::string_view name, int value) { SetIntegerAt(ResolveParameter(name), value); }
// Reads go through FindParameter rather than ResolveParameter, so asking for a missing parameter
// stays silent.
bool AnimatorRuntime::GetBool(std::string_view name) const { return GetBoolAt(_controller->FindParameter(name)); }
float AnimatorRuntime::GetFloat(std::string_view name) const { return GetFloatAt(_controller->FindParameter(name)); }
int AnimatorRuntime::GetInteger(std::string_view name) const { return GetIntegerAt(_controller->FindParameter(name)); }

void AnimatorRuntime::SetBool(int id, bool value) { SetBoolAt(ResolveParameter(id), value); }
void AnimatorRuntime::SetTrigger(int id) { SetBool(id, true); }
void AnimatorRuntime::ResetTrigger(int id) { SetBool(id, false); }
void AnimatorRuntime::SetFloat(int id, float value) { SetFloatAt(ResolveParameter(id), value); }
void AnimatorRuntime::SetInteger(int id, int value) { SetIntegerAt(ResolveParameter(id), value); }
bool AnimatorRuntime::GetBool(int id) const { return GetBoolAt(FindParameter(id)); }
float AnimatorRuntime::GetFloat(int id) const { return GetFloatAt(FindParameter(id)); }
int AnimatorRuntime::GetInteger(int id) const { return GetIntegerAt(FindParameter(id)); }

// ---- requests and state info -----------------------------------------------

int AnimatorRuntime::ResolveState(std::string_view name, int layer) const {
  // The layer is checked before it is used as an index; a bad layer and an unknown state both come
  // back as -1.
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning("Animator '" + _controller->name + "': layer " + std::to_string(layer) + " does not exist");
    return -1;
  }
  int s = _controller->layers[layer].FindState(name);
  if (s < 0)
    Log::Warning("Animator '" + _controller->name + "': state '" + std::string(name) + "' does not exist in layer " +
                 std::to_string(layer));
  return s;
}

void AnimatorRuntime::Request_(int layer, Request request) {
  // This test also guards the index below, since ResolveState returns -1 for a layer out of range.
  if (request.state < 0) return;
  // There is one slot per layer, so of several requests made between two updates the last valid
  // one wins.
  _layers[layer].pending = request;
}

void AnimatorRuntime::Play(std::string_view stateName, int layer, float normalizedTime) {
  Request_(layer, {RequestKind::Play, ResolveState(stateName, layer), normalizedTime, 0});
}

void AnimatorRuntime::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                                float normalizedTimeOffset) {
  // A negative duration becomes 0, which StartTransition carries out as an immediate cut.
  Request_(layer, {RequestKind::CrossFade, ResolveState(stateName, layer), normalizedTimeOffset,
                   std::max(0.0f, normalizedDuration)});
}

void AnimatorRuntime::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                           float normalizedTimeOffset) {
  Request_(layer, {RequestKind::CrossFadeFixed, ResolveState(stateName, layer), normalizedTimeOffset,
                   std::max(0.0f, seconds)});
}

// Length and speed are worked out from the parameter values at the time of the call, so for a
// blend tree or a state with a speed parameter they can differ from those of the last step.
AnimatorStateInfo AnimatorRuntime::InfoOf(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const StateDef& s = State(layer, p.state);
  info.name = s.name;
  info.nameHash = s.nameHash;
  info.stateIndex = p.state;
  info.normalizedTime = p.normalizedTime;
  info.length = StateLength(s);
  info.speed = StateSpeed(s);
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo AnimatorRuntime::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return InfoOf(layer, _layers[layer].current);
}

AnimatorStateInfo AnimatorRuntime::GetNextStateInfo(int layer) const {
  // The next slot keeps its old contents after a transition ends, so it must not be read outside
  // one.
  if (!IsInTransition(layer)) return {};
  return InfoOf(layer, _layers[layer].next);
}

bool AnimatorRuntime::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && _layers[layer].inTransition;
}

float AnimatorRuntime::GetTransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0;
  const LayerRuntime& rt = _layers[layer];
  return rt.duration > 0 ? Mathf::Clamp01(rt.elapsed / rt.duration) : 1.0f;
}

// ---- state machine ------------------------------------------------------------

float AnimatorRuntime::StateSpeed(const StateDef& s) const {
  float v = s.speed;
  if (s.speedParameter >= 0) v *= _params[s.speedParameter].f;
  return v;
}

float AnimatorRuntime::StateLength(const StateDef& s) const {
  if (s.clip) return std::max(s.clip->length, kMinLength);
  const BlendTreeDef& tree = s.blendTree;
  if (tree.children.empty()) return kMinLength;
  float x = tree.parameterX >= 0 ? _params[tree.parameterX].f : 0;
  float y = tree.parameterY >= 0 ? _params[tree.parameterY].f : 0;
  ComputeBlendWeights(tree, x, y, _weightScratch);
  float length = 0;
  for (size_t i = 0; i < tree.children.size(); ++i) {
    const BlendChildDef& c = tree.children[i];
    // Only the size of timeScale matters for the length, and a value near zero counts as 1 to
    // avoid dividing by it.
    float scale = std::fabs(c.timeScale) > 1e-6f ? std::fabs(c.timeScale) : 1.0f;
    length += _weightScratch[i] * c.clip->length / scale;
  }
  return std::max(length, kMinLength);
}

// All conditions must hold, so a transition without conditions passes and is then governed by its
// exit time alone.
bool AnimatorRuntime::ConditionsHold(const TransitionDef& t) const {
  for (const ConditionDef& c : t.conditions) {
    const ParameterValue& v = _params[c.parameter];
    float number = _controller->parameters[c.parameter].type == ParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::True:
        ok = v.b;
        break;
      case ConditionMode::False:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case ConditionMode::Less:
        ok = number < c.threshold;
        break;
      case ConditionMode::Equals:
        // The threshold is stored as a float, so it is rounded to the nearest integer before the
        // exact comparison.
        ok = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::NotEqual:
        ok = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool AnimatorRuntime::ExitTimeReached(const TransitionDef& t, const StateDef& s, float before, float after) const {
  if (!t.hasExitTime) return true;
  // Below one cycle on a loop the exit point comes round every cycle; it
  // counts when this step passes it. Otherwise reaching it is enough.
  if (s.loop && t.exitTime < 1) return Crossed(before, after, t.exitTime);
  // Time on a looping state keeps counting past 1, so an exit time of 2.5 means halfway through
  // the third pass. A non-looping state stops at 1 and can reach exit times only up to there.
  return after >= t.exitTime;
}

// Clears the triggers a transition names, so that one SetTrigger starts one transition. Layers
// update in order, so a later layer no longer sees a trigger that an earlier one consumed in the
// same step.
void AnimatorRuntime::ConsumeTriggers(const TransitionDef& t) {
  for (const ConditionDef& c : t.conditions)
    if (_controller->parameters[c.parameter].type == ParameterType::Trigger) _params[c.parameter].b = false;
}

void AnimatorRuntime::StartTransition(int layer, int to, float offset, float seconds) {
  LayerRuntime& rt = _layers[layer];
  // Without a duration there is nothing to blend: the state is switched at once, and any running
  // transition and its frozen mix are dropped.
  if (seconds <= 0) {
    rt.current = {to, offset};
    rt.inTransition = false;
    rt.frozenSource = false;
    return;
  }
  if (rt.inTransition) {
    // Interrupted: keep the mix reached so far as a still source and treat the
    // state that was being entered as the one now being left.
    Accumulator& acc = _acc;
    // Must run before next, elapsed and duration are overwritten below, because the mix is
    // computed from them. Borrowing _acc is fine here, as EvaluatePose resets it for each layer
    // later in the step.
    EvaluateLayer(layer, acc);
    rt.frozenBones.resize(_boneNames.size());
    for (size_t b = 0; b < _boneNames.size(); ++b) rt.frozenBones[b] = acc.Result(static_cast<int>(b));
    rt.frozenShapes.assign(_shapeNames.size(), 0.0f);
    rt.frozenShapeSet.assign(_shapeNames.size(), 0);
    for (size_t k = 0; k < _shapeNames.size(); ++k) {
      // Shapes nothing drove stay marked as unset; otherwise they would enter the new blend as a
      // weight of 0.
      if (acc.shapeWeights[k] <= 0) continue;
      rt.frozenShapes[k] = acc.shapes[k] / acc.shapeWeights[k];
      rt.frozenShapeSet[k] = 1;
    }
    // From here until the blend ends, EvaluateLayer takes the source side from the frozen arrays,
    // while current still advances and can raise events.
    rt.frozenSource = true;
    rt.current = rt.next;
  }
  rt.next = {to, offset};
  rt.inTransition = true;
  rt.elapsed = 0;
  rt.duration = seconds;
}

void AnimatorRuntime::StartFromRequest(int layer) {
  LayerRuntime& rt = _layers[layer];
  // Copied before the slot is cleared, so the request runs once and its values remain usable.
  Request r = *rt.pending;
  rt.pending.reset();
  if (r.kind == RequestKind::Play) {
    // Play cuts straight to the state, abandoning a running transition as well.
    rt.current = {r.state, r.time};
    rt.inTransition = false;
    rt.frozenSource = false;
    return;
  }
  float seconds = r.duration;
  if (r.kind == RequestKind::CrossFade) {
    const StateDef& from = State(layer, rt.inTransition ? rt.next.state : rt.current.state);
    float speed = std::fabs(StateSpeed(from));
    // Converts a fraction of the state being left into seconds of playback: 0.25 of a 2 s state
    // running at speed 2 gives 0.25 * 2 / 2 = 0.25 s. A speed near zero counts as 1.
    seconds = r.duration * StateLength(from) / (speed > 1e-6f ? speed : 1.0f);
  }
  StartTransition(layer, r.state, r.time, seconds);
}

// Starts the first transition that is allowed, and reports whether one did. Update calls it before
// time moves, for all transitions; Advance calls it afterwards with exitTimeOnly, for those whose
// exit time this step's movement may have reached.
bool AnimatorRuntime::StartFromConditions(int layer, float before, float after, bool exitTimeOnly) {
  LayerRuntime& rt = _layers[layer];
  const LayerDef& def = _controller->layers[layer];
  const StateDef& current = State(layer, rt.current.state);
  auto tryStart = [&](const TransitionDef& t) {
    if (exitTimeOnly && !t.hasExitTime) return false;
    if (!ConditionsHold(t) || !ExitTimeReached(t, current, before, after)) return false;
    // Triggers are consumed only after both the conditions and the exit time have passed, so a
    // trigger set early stays set until its exit point arrives.
    ConsumeTriggers(t);
    float seconds = t.duration;
    if (!t.fixedDuration) {
      // Normalised against the state being left: after an interruption that
      // is the one that was being entered.
      const StateDef& leaving = rt.inTransition ? State(layer, rt.next.state) : current;
      float speed = std::fabs(StateSpeed(leaving));
      seconds = t.duration * StateLength(leaving) / (speed > 1e-6f ? speed : 1.0f);
    }
    StartTransition(layer, t.to, t.offset, seconds);
    return true;
  };
  if (!exitTimeOnly) {
    for (const TransitionDef& t : def.anyStateTransitions) {
      // A transition into the state already being entered would restart the blend on every step
      // its conditions hold.
      if (rt.inTransition && t.to == rt.next.state) continue;
      if (!rt.inTransition && t.to == rt.current.state && !t.canTransitionToSelf) continue;
      if (tryStart(t)) return true;
    }
  }
  // During a transition only the Any State list may interrupt; the source state's own transitions
  // wait.
  if (rt.inTransition) return false;
  for (const TransitionDef& t : current.transitions)
    if (tryStart(t)) return true;
  return false;
}

void AnimatorRuntime::AdvancePlayback(int layer, Playback& p, float dt) {
  const StateDef& s = State(layer, p.state);
  float before = p.normalizedTime;
  // Seconds become a fraction of the state's length: 0.5 s at speed 2 on a 4 s state adds 0.25. On
  // a loop the whole part is kept, as it counts the cycles.
  float after = before + dt * StateSpeed(s) / StateLength(s);
  if (!s.loop) after = Mathf::Clamp01(after);
  p.normalizedTime = after;
  // Events are raised for states that play a single clip; a blend tree's clips raise none here.
  if (!s.clip || s.clip->events.empty() || after == before) return;
  for (const ClipEvent& e : s.clip->events) {
    // The start of the interval is excluded in both cases, so an event is not raised twice when
    // one step ends exactly on it and the next begins there.
    bool passed =
        s.loop ? Crossed(before, after, e.normalizedTime) : (before < e.normalizedTime && after >= e.normalizedTime);
    if (passed) _events.push_back({e.name, s.name, layer});
  }
}

void AnimatorRuntime::Advance(int layer, float dt) {
  LayerRuntime& rt = _layers[layer];
  // Kept from before the advance, so the exit-time check below sees the whole interval covered by
  // this step.
  float before = rt.current.normalizedTime;
  AdvancePlayback(layer, rt.current, dt);
  if (rt.inTransition) {
    AdvancePlayback(layer, rt.next, dt);
    rt.elapsed += std::fabs(dt);  // a blend completes whichever way time runs
    if (rt.elapsed >= rt.duration) {
      // The entered state carries on from the time it reached while blending in. Its own
      // transitions are first looked at in the next Update.
      rt.current = rt.next;
      rt.inTransition = false;
      rt.frozenSource = false;
      return;
    }
  }
  // A blend started here has elapsed 0, so this frame still shows the source pose and the blend
  // moves on with the next step.
  if (!rt.inTransition) StartFromConditions(layer, before, rt.current.normalizedTime, true);
}

void AnimatorRuntime::Update(float dt) {
  // Cleared before the speed test, so a frozen animator does not report the previous step's events
  // again.
  _events.clear();
  // Frozen: the pose holds, and pending requests and set triggers wait for an Update with a
  // non-zero speed.
  if (_speed == 0) return;
  float scaled = dt * _speed;
  for (int layer = 0; layer < layerCount(); ++layer) {
    LayerRuntime& rt = _layers[layer];
    if (rt.current.state < 0) continue;
    if (rt.pending) {
      StartFromRequest(layer);
    } else {
      float t = rt.current.normalizedTime;
      // Before and after are equal here, so an exit time below 1 on a loop cannot pass in this
      // call; Advance catches it.
      StartFromConditions(layer, t, t, false);
    }
    // Runs after the start, so a new transition or state already moves by this frame's time.
    Advance(layer, scaled);
  }
  EvaluatePose();
}

// ---- pose ---------------------------------------------------------------------

void AnimatorRuntime::SampleState(int layer, const Playback& p, float weight, Accumulator& acc) const {
  if (weight <= 0) return;
  const StateDef& s = State(layer, p.state);
  auto sampleClip = [&](const AnimationClip& clip, float seconds, float w) {
    // The position in _clipKeys selects the index lists built by the constructor, sparing a name
    // lookup per track.
    size_t key = static_cast<size_t>(std::find(_clipKeys.begin(), _clipKeys.end(), &clip) - _clipKeys.begin());
    float t = ClipLocalTime(clip, seconds, s.loop);
    for (size_t i = 0; i < clip.bones.size(); ++i) acc.Add(_clipBoneIndex[key][i], SampleBone(clip.bones[i], t), w);
    for (size_t i = 0; i < clip.blendShapes.size(); ++i) {
      int k = _clipShapeIndex[key][i];
      acc.shapes[k] += SampleFloat(clip.blendShapes[i].weight, t, 0) * w;
      acc.shapeWeights[k] += w;
    }
  };
  // A finished non-looping state holds its last frame; a loop wraps.
  if (s.clip) {
    sampleClip(*s.clip, p.normalizedTime * s.clip->length, weight);
    return;
  }
  const BlendTreeDef& tree = s.blendTree;
  float x = tree.parameterX >= 0 ? _params[tree.parameterX].f : 0;
  float y = tree.parameterY >= 0 ? _params[tree.parameterY].f : 0;
  std::vector<float>& weights = _sampleWeights;
  ComputeBlendWeights(tree, x, y, weights);
  // Children share the normalised time, each scaled by its own length, which keeps them in phase:
  // at 0.5 a 1 s clip is read at 0.5 s and a 2 s clip at 1 s.
  for (size_t i = 0; i < tree.children.size(); ++i)
    if (weights[i] > 0)
      sampleClip(*tree.children[i].clip, p.normalizedTime * tree.children[i].clip->length, weight * weights[i]);
}

// Leaves the layer's unscaled mix in acc: one state at full weight, or source and destination at 1
// - blend and blend. Since Result divides by the weight present, a channel that only one side
// animates keeps that side's full value instead of fading.
void AnimatorRuntime::EvaluateLayer(int layer, Accumulator& acc) const {
  const LayerRuntime& rt = _layers[layer];
  acc.Reset(_boneNames.size(), _shapeNames.size());
  if (rt.current.state < 0) return;
  if (!rt.inTransition) {
    SampleState(layer, rt.current, 1, acc);
    return;
  }
  float blend = rt.duration > 0 ? Mathf::Clamp01(rt.elapsed / rt.duration) : 1.0f;
  if (rt.frozenSource) {
    for (size_t b = 0; b < rt.frozenBones.size(); ++b) acc.Add(static_cast<int>(b), rt.frozenBones[b], 1 - blend);
    for (size_t k = 0; k < rt.frozenShapes.size(); ++k) {
      if (!rt.frozenShapeSet[k]) continue;
      acc.shapes[k] += rt.frozenShapes[k] * (1 - blend);
      acc.shapeWeights[k] += 1 - blend;
    }
  } else {
    SampleState(layer, rt.current, 1 - blend, acc);
  }
  SampleState(layer, rt.next, blend, acc);
}

void AnimatorRuntime::EvaluatePose() {
  _bones.assign(_boneNames.size(), BonePose{});
  _shapes.assign(_shapeNames.size(), 0.0f);
  _shapeSet.assign(_shapeNames.size(), 0);
  Accumulator& acc = _acc;
  for (int layer = 0; layer < layerCount(); ++layer) {
    EvaluateLayer(layer, acc);
    // The base layer ignores its configured weight.
    float w = layer == 0 ? 1.0f : _controller->layers[layer].weight;
    if (w <= 0) continue;
    for (size_t b = 0; b < _boneNames.size(); ++b) {
      BonePose top = acc.Result(static_cast<int>(b));
      BonePose& out = _bones[b];
      // Upper layers override what they animate, faded in by their weight.
      if (top.channels & kChannelPosition)
        out.position = (out.channels & kChannelPosition) ? Vector3::Lerp(out.position, top.position, w) : top.position;
      // The lowest layer to drive a channel sets it outright, whatever its weight, because there
      // is nothing beneath to blend with.
      if (top.channels & kChannelRotation)
        out.rotation =
            (out.channels & kChannelRotation) ? Quaternion::Slerp(out.rotation, top.rotation, w) : top.rotation;
      if (top.channels & kChannelScale)
        out.scale = (out.channels & kChannelScale) ? Vector3::Lerp(out.scale, top.scale, w) : top.scale;
      // Must follow the three tests above: they need the flags of the lower layers, and setting
      // them earlier would blend against default values.
      out.channels |= top.channels;
    }
    for (size_t k = 0; k < _shapeNames.size(); ++k) {
      if (acc.shapeWeights[k] <= 0) continue;
      float v = acc.shapes[k] / acc.shapeWeights[k];
      // With 0.2 from below, 1.0 from this layer and weight 0.5, the result is 0.6.
      _shapes[k] = _shapeSet[k] ? Mathf::Lerp(_shapes[k], v, w) : v;
      _shapeSet[k] = 1;
    }
  }
}

// The pointer leads into the live pose, whose contents the next evaluation overwrites.
const BonePose* AnimatorRuntime::FindBonePose(std::string_view bone) const {
  for (size_t i = 0; i < _boneNames.size(); ++i)
    if (_boneNames[i] == bone) return &_bones[i];
  return nullptr;
}

void AnimatorRuntime::BindBones(const std::vector<std::string>& names) {
  _boundBones.clear();
  // Names no clip animates are stored as -1 rather than skipped, so a bound index always matches
  // the position in the caller's list.
  for (const std::string& n : names) _boundBones.push_back(IndexOf(_boneNames, n, false));
}

const BonePose& AnimatorRuntime::GetBoundBonePose(int boundIndex) const {
  static const BonePose kUnanimated{};
  if (boundIndex < 0 || boundIndex >= static_cast<int>(_boundBones.size())) return kUnanimated;
  int i = _boundBones[boundIndex];
  // Unanimated and out-of-range indices share one static empty pose, so the returned reference is
  // valid in every case.
  return i < 0 ? kUnanimated : _bones[i];
}

std::optional<float> AnimatorRuntime::GetBlendShapeWeight(std::string_view shape) const {
  for (size_t i = 0; i < _shapeNames.size(); ++i)
    if (_shapeNames[i] == shape) return _shapeSet[i] ? std::optional<float>(_shapes[i]) : std::nullopt;
  return std::nullopt;
}

void AnimatorRuntime::BindBlendShapes(const std::vector<std::string>& names) {
  _boundShapes.clear();
  for (const std::string& n : names) _boundShapes.push_back(IndexOf(_shapeNames, n, false));
}

std::optional<float> AnimatorRuntime::GetBoundBlendShapeWeight(int boundIndex) const {
  if (boundIndex < 0 || boundIndex >= static_cast<int>(_boundShapes.size())) return std::nullopt;
  int i = _boundShapes[boundIndex];
  // A shape that no layer drove gives nullopt, which differs from a shape animated to 0.
  if (i < 0 || !_shapeSet[i]) return std::nullopt;
  return _shapes[i];
}

}  // namespace engine
