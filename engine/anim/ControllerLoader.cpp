/*
 * Builds an AnimatorController from JSON and checks it while reading, so names of states and
 * parameters end up as resolved indices. The order matters: parameters come first because
 * conditions, speed parameters and blend trees look them up, and within a layer all state names
 * are entered before any state body is read. Clips come from the ClipRegistry, which may load
 * files on the way and keeps them even if the controller fails later. Errors throw from any depth
 * and ReadRoot turns them into one text with the source name in front.
 */
#include "engine/anim/ControllerLoader.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/internal/JsonFields.h"
#include "engine/core/internal/JsonParse.h"

namespace engine {

using namespace animjson;

namespace {

// Valid only as the "from" of a layer-level transition. No state may carry the name, so using it
// as a "to" fails as an unknown state.
constexpr const char* kAnyStateName = "Any State";

// Reads one document: the controller grows in _c, where the helpers look up parameters already
// read, and Read finally moves it out. Use a new reader for each document. The registry is held by
// reference and must outlive the reader.
class ControllerReader {
 public:
  explicit ControllerReader(ClipRegistry& clips) : _clips(clips) {}

  AnimatorController Read(const Json& root) {
    RequireObject(root, "");
    _c.name = OptionalString(root, "", "name", "");
    const Json& params = OptionalArray(root, "", "parameters");
    for (size_t i = 0; i < params.size(); ++i) ReadParameter(params[i], Index("parameters", i));
    // Without "layers" the root object itself is read as the only layer, so its "name" then names
    // both the controller and that layer.
    if (Find(root, "layers")) {
      const Json& layers = RequireArray(root, "", "layers");
      // The key being present but empty is an error, so a finished controller has at least one
      // layer.
      if (layers.empty()) Fail("layers", "needs at least one layer");
      for (size_t i = 0; i < layers.size(); ++i) _c.layers.push_back(ReadLayer(layers[i], Index("layers", i)));
    } else {
      _c.layers.push_back(ReadLayer(root, ""));
    }
    // _c is a member, so a plain return would copy it; the move leaves this reader spent.
    return std::move(_c);
  }

 private:
  void ReadParameter(const Json& j, const std::string& path) {
    RequireObject(j, path);
    ParameterDef p;
    p.name = RequireString(j, path, "name");
    // Parameters are found by name, so a second one with the same name could not be told apart
    // from the first.
    if (_c.FindParameter(p.name) >= 0) Fail(Child(path, "name"), "duplicate parameter '" + p.name + "'");
    std::string type = RequireString(j, path, "type");
    const Json* def = Find(j, "default");
    std::string defPath = Child(path, "default");
    if (type == "bool" || type == "trigger") {
      p.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
      p.defaultBool = OptionalBool(j, path, "default", false);
    } else if (type == "float") {
      p.type = ParameterType::Float;
      p.defaultFloat = OptionalNumber(j, path, "default", 0);
    } else if (type == "int") {
      p.type = ParameterType::Int;
      // Checked before any get below, so 3.0 is refused rather than cut down to 3.
      if (def && !def->is_number_integer()) Fail(defPath, "expected an integer");
      // The unsigned test catches values too big for int64_t: 18446744073709551615 would convert
      // to -1 and pass the first two comparisons.
      if (def && (def->get<int64_t>() < INT32_MIN || def->get<int64_t>() > INT32_MAX ||
                  (def->is_number_unsigned() && def->get<uint64_t>() > INT32_MAX)))
        Fail(defPath, "number out of range");
      p.defaultInt = def ? static_cast<int>(def->get<int64_t>()) : 0;
    } else {
      Fail(Child(path, "type"), "unknown type '" + type + "' (bool, trigger, float or int)");
    }
    _c.parameters.push_back(std::move(p));
  }

  // Turns a parameter name into its index in _c.parameters. Speed and blend tree parameters pass
  // floatOnly; conditions accept other types and check them against the mode.
  int RequireParameter(const Json& obj, const std::string& path, const char* key, bool floatOnly) {
    std::string name = RequireString(obj, path, key);
    int index = _c.FindParameter(name);
    if (index < 0) Fail(Child(path, key), "unknown parameter '" + name + "'");
    if (floatOnly && _c.parameters[index].type != ParameterType::Float)
      Fail(Child(path, key), "parameter '" + name + "' must be a float");
    return index;
  }

  // Resolving may read a file. Its error text already names that file, and is put behind the path
  // of the "clip" field that asked for it.
  std::shared_ptr<const AnimationClip> RequireClip(const Json& obj, const std::string& path) {
    std::string name = RequireString(obj, path, "clip");
    ClipResult r = _clips.Resolve(name);
    if (!r) Fail(Child(path, "clip"), r.error);
    return r.clip;
  }

  LayerDef ReadLayer(const Json& j, const std::string& path) {
    RequireObject(j, path);
    LayerDef layer;
    layer.name = OptionalString(j, path, "name", "Base Layer");
    // An out-of-range weight is corrected, not refused: 1.5 becomes 1.
    layer.weight = Mathf::Clamp01(OptionalNumber(j, path, "weight", 1));
    const Json& states = RequireArray(j, path, "states");
    if (states.empty()) Fail(Child(path, "states"), "needs at least one state");
    // Names first, so transitions may point forward.
    for (size_t i = 0; i < states.size(); ++i) {
      std::string sp = Index(Child(path, "states"), i);
      RequireObject(states[i], sp);
      StateDef s;
      s.name = RequireString(states[i], sp, "name");
      if (s.name == kAnyStateName) Fail(Child(sp, "name"), "'Any State' is reserved");
      // The layer holds just the states before this one, so the error points at the second use of
      // the name.
      if (layer.FindState(s.name) >= 0) Fail(Child(sp, "name"), "duplicate state '" + s.name + "'");
      s.nameHash = StringToHash(s.name);
      layer.states.push_back(std::move(s));
    }
    // The first pass added exactly one state per entry, so index i means the same state in the
    // JSON and in the layer.
    for (size_t i = 0; i < states.size(); ++i) ReadState(states[i], Index(Child(path, "states"), i), layer, i);
    // Without "defaultState" the first state listed is the default.
    std::string def = OptionalString(j, path, "defaultState", layer.states.front().name);
    layer.defaultState = layer.FindState(def);
    if (layer.defaultState < 0) Fail(Child(path, "defaultState"), "unknown state '" + def + "'");
    const Json& transitions = OptionalArray(j, path, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
      std::string tp = Index(Child(path, "transitions"), i);
      RequireObject(transitions[i], tp);
      std::string from = RequireString(transitions[i], tp, "from");
      TransitionDef t = ReadTransition(transitions[i], tp, layer);
      // Transitions from any state go into a list of their own and get no source index here.
      if (from == kAnyStateName) {
        layer.anyStateTransitions.push_back(std::move(t));
      } else {
        t.from = layer.FindState(from);
        if (t.from < 0) Fail(Child(tp, "from"), "unknown state '" + from + "'");
        // States were read above, so these follow the transitions written inside the state itself,
        // in file order.
        layer.states[t.from].transitions.push_back(std::move(t));
      }
    }
    return layer;
  }

  // Fills in a state that so far has only its name and hash. The reference into layer.states stays
  // valid because no state is added during the second pass.
  void ReadState(const Json& j, const std::string& path, LayerDef& layer, size_t index) {
    StateDef& s = layer.states[index];
    bool hasClip = Find(j, "clip") != nullptr;
    bool hasTree = Find(j, "blendTree") != nullptr;
    // Exactly one motion source is allowed; this and the next check leave either a clip or a tree,
    // so the else branch below can dereference "blendTree".
    if (hasClip && hasTree) Fail(path, "give either clip or blendTree, not both");
    if (!hasClip && !hasTree) Fail(Child(path, "clip"), "missing (or give a blendTree)");
    bool clipLoops = false;
    if (hasClip) {
      s.clip = RequireClip(j, path);
      clipLoops = s.clip->loop;
    } else {
      s.blendTree = ReadBlendTree(*Find(j, "blendTree"), Child(path, "blendTree"));
      // The tree is sorted by now and has at least one child. In a 1D tree with thresholds 1 and
      // 0, the child at 0 decides whether the state loops by default.
      clipLoops = s.blendTree.children.front().clip->loop;
    }
    s.speed = OptionalNumber(j, path, "speed", 1);
    s.loop = OptionalBool(j, path, "loop", clipLoops);
    if (Find(j, "speedParameter")) s.speedParameter = RequireParameter(j, path, "speedParameter", true);
    const Json& transitions = OptionalArray(j, path, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
      std::string tp = Index(Child(path, "transitions"), i);
      RequireObject(transitions[i], tp);
      // The enclosing state is the source, so a "from" here could contradict it.
      if (Find(transitions[i], "from")) Fail(Child(tp, "from"), "not allowed inside a state (the state is the source)");
      TransitionDef t = ReadTransition(transitions[i], tp, layer);
      t.from = static_cast<int>(index);
      s.transitions.push_back(std::move(t));
    }
  }

  BlendTreeDef ReadBlendTree(const Json& j, const std::string& path) {
    RequireObject(j, path);
    BlendTreeDef tree;
    std::string type = OptionalString(j, path, "type", "1D");
    if (type == "1D")
      tree.type = BlendTreeType::Simple1D;
    else if (type == "2D")
      tree.type = BlendTreeType::Freeform2D;
    else
      Fail(Child(path, "type"), "unknown blend tree type '" + type + "' (1D or 2D)");
    tree.parameterX = RequireParameter(j, path, "parameter", true);
    // Only a 2D tree reads a second parameter, so "parameterY" in a 1D tree is not looked at.
    if (tree.type == BlendTreeType::Freeform2D) tree.parameterY = RequireParameter(j, path, "parameterY", true);
    const Json& children = RequireArray(j, path, "children");
    if (children.empty()) Fail(Child(path, "children"), "needs at least one child");
    for (size_t i = 0; i < children.size(); ++i) {
      std::string cp = Index(Child(path, "children"), i);
      RequireObject(children[i], cp);
      BlendChildDef c;
      c.clip = RequireClip(children[i], cp);
      c.timeScale = OptionalNumber(children[i], cp, "timeScale", 1);
      // The tree type decides which field places a child: a 1D child must have a threshold, a 2D
      // child an [x, y] position, and the other field is ignored.
      if (tree.type == BlendTreeType::Simple1D) {
        c.threshold = RequireNumber(children[i], cp, "threshold");
      } else {
        const Json* pos = Find(children[i], "position");
        std::string pp = Child(cp, "position");
        if (!pos) Fail(pp, "missing");
        if (!pos->is_array() || pos->size() != 2) Fail(pp, "expected [x, y]");
        c.position = {AsNumber((*pos)[0], Index(pp, 0)), AsNumber((*pos)[1], Index(pp, 1))};
      }
      tree.children.push_back(std::move(c));
    }
    // Puts 1D children in ascending order however the file lists them: 1, 0, 0.5 becomes 0, 0.5,
    // 1. The sort is stable, so children with equal thresholds keep their file order.
    std::stable_sort(tree.children.begin(), tree.children.end(),
                     [](const BlendChildDef& a, const BlendChildDef& b) { return a.threshold < b.threshold; });
    return tree;
  }

  // Needs the names of all the layer's states, which is why it runs only after the first pass. The
  // caller sets the source, since it depends on where the transition was written.
  TransitionDef ReadTransition(const Json& j, const std::string& path, const LayerDef& layer) {
    TransitionDef t;
    std::string to = RequireString(j, path, "to");
    t.to = layer.FindState(to);
    if (t.to < 0) Fail(Child(path, "to"), "unknown state '" + to + "'");
    const Json& conds = OptionalArray(j, path, "conditions");
    for (size_t i = 0; i < conds.size(); ++i)
      t.conditions.push_back(ReadCondition(conds[i], Index(Child(path, "conditions"), i)));
    // The key's presence switches the exit time on, so an explicit 0 differs from leaving it out.
    // There is no upper limit, as normalised time passes 1 on looping states.
    if (Find(j, "exitTime")) {
      t.hasExitTime = true;
      t.exitTime = RequireNumber(j, path, "exitTime");
      if (t.exitTime < 0) Fail(Child(path, "exitTime"), "must not be negative");
    }
    // With neither, nothing would say when the transition may start.
    if (t.conditions.empty() && !t.hasExitTime) Fail(path, "needs conditions or an exitTime");
    if (Find(j, "duration") && Find(j, "durationSeconds"))
      Fail(Child(path, "durationSeconds"), "give either duration or durationSeconds, not both");
    // One field holds both units and fixedDuration tells them apart: true means seconds. With
    // neither key given, the duration TransitionDef starts with is kept.
    if (Find(j, "durationSeconds")) {
      t.fixedDuration = true;
      t.duration = RequireNumber(j, path, "durationSeconds");
    } else {
      t.duration = OptionalNumber(j, path, "duration", t.duration);
    }
    if (t.duration < 0) Fail(Child(path, t.fixedDuration ? "durationSeconds" : "duration"), "must not be negative");
    t.offset = OptionalNumber(j, path, "offset", 0);
    t.canTransitionToSelf = OptionalBool(j, path, "canTransitionToSelf", false);
    return t;
  }

  // Accepts a mode only if it makes sense for the parameter's type, so a mismatch shows up at load
  // and not as a condition that quietly misbehaves in play.
  ConditionDef ReadCondition(const Json& j, const std::string& path) {
    RequireObject(j, path);
    ConditionDef c;
    c.parameter = RequireParameter(j, path, "parameter", false);
    // This reference is safe to keep because all parameters were read before the first layer and
    // the list no longer grows.
    const ParameterDef& p = _c.parameters[c.parameter];
    std::string mode = RequireString(j, path, "mode");
    std::string modePath = Child(path, "mode");
    auto need = [&](bool ok, const char* what) {
      if (!ok) Fail(modePath, "'" + mode + "' needs a " + what + " parameter, '" + p.name + "' is not one");
    };
    bool boolish = p.type == ParameterType::Bool || p.type == ParameterType::Trigger;
    bool numeric = p.type == ParameterType::Float || p.type == ParameterType::Int;
    if (mode == "true") {
      need(boolish, "bool or trigger");
      c.mode = ConditionMode::True;
    } else if (mode == "trigger") {
      // Gives the same condition as "true" but insists on a trigger, so the file can state its
      // intent and have it checked.
      need(p.type == ParameterType::Trigger, "trigger");
      c.mode = ConditionMode::True;
    } else if (mode == "false") {
      need(p.type == ParameterType::Bool, "bool");
      c.mode = ConditionMode::False;
    } else if (mode == "greater" || mode == "less") {
      need(numeric, "float or int");
      c.mode = mode == "greater" ? ConditionMode::Greater : ConditionMode::Less;
    } else if (mode == "equals" || mode == "notEqual") {
      // Floats are left out because rounding makes exact equality unreliable.
      need(p.type == ParameterType::Int, "int");
      c.mode = mode == "equals" ? ConditionMode::Equals : ConditionMode::NotEqual;
    } else {
      Fail(modePath, "unknown mode '" + mode + "' (true, false, trigger, greater, less, equals or notEqual)");
    }
    // Required for numeric parameters; for bools and triggers the field is not read.
    if (numeric) c.threshold = RequireNumber(j, path, "threshold");
    return c;
  }

  ClipRegistry& _clips;
  AnimatorController _c;
};

}  // namespace

namespace {

// The controller pointer is set only once the whole document has been read, so a caught error
// leaves it null. Field errors and the JSON library's own exceptions both become text here.
ControllerResult ReadRoot(const Json& root, const std::string& sourceName, ClipRegistry& clips) {
  ControllerResult result;
  try {
    result.controller = std::make_shared<const AnimatorController>(ControllerReader(clips).Read(root));
  } catch (const FieldError& e) {
    result.error = sourceName + ": " + e.what();
  } catch (const nlohmann::json::exception& e) {
    result.error = sourceName + ": " + e.what();
  }
  return result;
}

}  // namespace

// sourceName appears only in error texts; it has no effect on where clips are searched.
ControllerResult ParseAnimatorController(const std::string& jsonText, const std::string& sourceName,
                                         ClipRegistry& clips) {
  Json root;
  std::string error;
  if (!ParseJson(jsonText, sourceName, root, error)) return {nullptr, error};
  return ReadRoot(root, sourceName, clips);
}

// Clip names are resolved by the registry alone, so a clip path in the file is not taken relative
// to the controller's own folder.
ControllerResult LoadAnimatorController(const std::string& filePath, ClipRegistry& clips) {
  Json root;
  ControllerResult result;
  if (!ReadJsonFile(filePath, root, result.error)) return result;
  return ReadRoot(root, filePath, clips);
}

}  // namespace engine
