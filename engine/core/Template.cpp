/*
 * Turns JSON documents into trees of objects. DocumentBuilder walks the nodes, makes objects and
 * components and lets each component read its settings through DocumentReader, which sets "#name"
 * references aside until the whole document stands; ResolveReferences then binds them.
 * Template::Copy does this for the first copy while recording it, and makes later copies from the
 * prepared form. InstantiateSceneDocument uses the same builder for a list of roots, without
 * recording. Waking is suspended during the build, and one error anywhere removes what was built.
 */
#include "engine/core/Template.h"

#include <map>
#include <set>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/internal/JsonArchive.h"
#include "engine/core/internal/JsonParse.h"
#include "engine/core/internal/PreparedTemplate.h"

namespace engine {

// Reached through a pointer, so the const Copy can still fill or drop `prepared`.
struct Template::Impl {
  OrderedJson doc;
  std::string source;
  // Made by the first good copy; later copies come from it.
  std::unique_ptr<PreparedTemplate> prepared;
};

namespace {

// `ref` points into a component already built, which must stay alive until ResolveReferences has
// run.
struct PendingRef {
  RefBase* ref;
  std::string target;
  std::string where;  // "<source>: <path>"
};

// Reads component members, collecting "#name" references for later binding.
class DocumentReader : public JsonReader {
 public:
  // The base is initialised first and gets `source` before it is moved into `_source`.
  DocumentReader(const OrderedJson& node, std::string source, std::vector<PendingRef>& refs)
      : JsonReader(node, source, true), _refs(refs), _source(std::move(source)) {}

  // "#Door" is kept as target "Door"; a lone "#" is refused. A missing or null member leaves the
  // reference as it was.
  void Reference(const char* name, RefBase& ref) override {
    const OrderedJson* j = Child(name);
    if (!j || j->is_null()) return;
    if (!j->is_string() || j->get<std::string>().size() < 2 || j->get<std::string>()[0] != '#') {
      FailAt(name, "expected a reference such as \"#ObjectName\"");
      return;
    }
    // The path is stored now, because binding happens after this reader is gone.
    _refs.push_back({&ref, j->get<std::string>().substr(1), Where(name)});
  }

  std::string Where(const char* name) const { return _source + ": " + PathOf(name); }

 private:
  std::vector<PendingRef>& _refs;
  std::string _source;
};

}  // namespace

// One builder is one naming scope: all roots of a document go through Build first, then
// ResolveReferences runs once. Nested templates get their own builder but share the error list, so
// a fault inside one fails the whole copy.
class DocumentBuilder {
 public:
  // With `rec`, every object made, component attached and setting read is
  // written down (nested templates' too) for the prepared form.
  DocumentBuilder(std::string source, std::vector<std::string>& errors, TemplateRecording* rec = nullptr)
      : _source(std::move(source)), _errors(errors), _rec(rec) {}

  // Returns null only when the node gives no object at all, and then an error has been added.
  // Other faults are noted and building goes on, so one run reports many of them; callers must
  // therefore check the error list as well as the result.
  GameObject* Build(const OrderedJson& node, Transform* parent, const std::string& path, int depth = 0) {
    if (!node.is_object()) {
      Error(path, "expected an object");
      return nullptr;
    }
    // Children and nested templates both add a level, so depth 32 still builds and 33 is refused.
    // This is what ends a template that contains itself.
    if (depth > 32) {
      Error(path, "templates nest too deeply (a template that contains itself?)");
      return nullptr;
    }
    GameObject* go = nullptr;
    if (auto it = node.find("template"); it != node.end()) {
      go = BuildNested(*it, parent, path, depth);
      if (!go) return nullptr;
    } else {
      go = World::Get().CreateGameObject("GameObject", parent);
      // Only plain objects are recorded here; BuildNested hands the recording on, so a nested root
      // is already in it.
      if (_rec) _rec->steps.push_back({go, nullptr});
    }
    _built.push_back(go);
    static const char* kKnown[] = {"name",     "id",    "tag",        "layer",    "active",  "position",
                                   "rotation", "scale", "components", "children", "template"};
    for (auto it = node.begin(); it != node.end(); ++it) {
      bool known = false;
      for (const char* k : kKnown) known = known || it.key() == k;
      if (!known) Error(path, "unknown member '" + it.key() + "'");
    }
    if (auto it = node.find("name"); it != node.end()) {
      if (it->is_string())
        go->_name = it->get<std::string>();
      else
        Error(path + ".name", "expected a string");
    }
    // An id replaces the name for look-ups. Of two objects named "Door", one with id "left",
    // "#left" finds that one and "#Door" the other. A nested root without its own name here goes
    // by the name its template gave it.
    std::string id = go->_name;
    if (auto it = node.find("id"); it != node.end() && it->is_string()) id = it->get<std::string>();
    _ids.emplace(id, go);
    if (auto it = node.find("tag"); it != node.end()) {
      if (it->is_string())
        go->_tag = Tag(it->get<std::string>());
      else
        Error(path + ".tag", "expected a string");
    }
    if (auto it = node.find("layer"); it != node.end()) {
      // The type is checked before the value is read, and the range is tested in 64 bits, so
      // 4294967297 is refused rather than narrowed to 1.
      if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32)
        go->_layer = it->get<int>();
      else
        Error(path + ".layer", "expected a layer number 0..31");
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (it->is_boolean()) {
        go->_activeSelf = it->get<bool>();
        go->RefreshActiveInHierarchy();
      } else {
        Error(path + ".active", "expected true or false");
      }
    }
    ReadTransform(node, go, path);
    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) {
        Error(path + ".components", "expected an array");
      } else {
        for (size_t i = 0; i < it->size(); ++i)
          BuildComponent((*it)[i], go, path + ".components[" + std::to_string(i) + "]");
      }
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) {
        Error(path + ".children", "expected an array");
      } else {
        // The result can be ignored: a child that could not be built has left its error in the
        // list.
        for (size_t i = 0; i < it->size(); ++i)
          Build((*it)[i], go->transform(), path + ".children[" + std::to_string(i) + "]", depth + 1);
      }
    }
    return go;
  }

  // Runs after the whole tree is built, so a reference may name an object that comes later in the
  // document. A target must match exactly one object, and Bind must accept that object.
  void ResolveReferences() {
    for (auto& p : _refs) {
      auto range = _ids.equal_range(p.target);
      if (range.first == range.second) {
        _errors.push_back(p.where + ": no object named '" + p.target + "' in this document");
        continue;
      }
      if (std::next(range.first) != range.second) {
        _errors.push_back(p.where + ": '" + p.target + "' names more than one object; give one an \"id\"");
        continue;
      }
      if (!p.ref->Bind(range.first->second))
        _errors.push_back(p.where + ": '" + p.target + "' has no " + p.ref->ExpectedType());
    }
  }

  const std::vector<GameObject*>& built() const { return _built; }

 private:
  void Error(const std::string& path, const std::string& message) {
    _errors.push_back(_source + ": " + path + ": " + message);
  }

  // The caller's Build gets the nested root back and applies its own members on top. Only that
  // root enters the outer `_ids`, so outer references cannot name objects deeper inside the nested
  // template.
  GameObject* BuildNested(const OrderedJson& ref, Transform* parent, const std::string& path, int depth) {
    if (!ref.is_string()) {
      Error(path + ".template", "expected a resource path");
      return nullptr;
    }
    auto tmpl = Resources::Load<Template>(ref.get<std::string>());
    if (!tmpl) {
      Error(path + ".template", "no template '" + ref.get<std::string>() + "'");
      return nullptr;
    }
    // The nested template's own references resolve inside it.
    DocumentBuilder inner(tmpl->source(), _errors, _rec);
    // Paths start again at "(root)" because errors now name the nested document; depth carries on,
    // so the limit holds across documents.
    GameObject* go = inner.Build(tmpl->_impl->doc, parent, "(root)", depth + 1);
    inner.ResolveReferences();
    // The root is left out, since the calling Build has yet to add it.
    for (GameObject* b : inner._built)
      if (b != go) _built.push_back(b);
    return go;
  }

  void ReadTransform(const OrderedJson& node, GameObject* go, const std::string& path) {
    DocumentReader r(node, _source, _refs);
    if (!r.EnterRoot(path)) return;
    // Build has already checked the names, so this pass accepts them all and reads just three.
    for (auto it = node.begin(); it != node.end(); ++it) r.AllowMember(it.key());
    // The current values serve as defaults: a node that gives only "position" over a nested
    // template keeps that template's scale.
    Vector3 pos = go->transform()->localPosition();
    Vector3 euler = go->transform()->localEulerAngles();
    Vector3 scale = go->transform()->localScale();
    bool hasRot = node.contains("rotation");
    r("position", pos)("rotation", euler)("scale", scale);
    r.EndObject();
    for (auto& e : r.errors()) _errors.push_back(e);
    go->transform()->set_localPosition(pos);
    // Written only when given, since going to Euler angles and back need not return the same
    // quaternion.
    if (hasRot) go->transform()->set_localEulerAngles(euler);
    go->transform()->set_localScale(scale);
  }

  void BuildComponent(const OrderedJson& node, GameObject* go, const std::string& path) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
      Error(path, "expected an object with a \"type\"");
      return;
    }
    std::string type = node["type"].get<std::string>();
    Component* c = nullptr;
    // A nested template's component of the same type takes the overrides.
    if (type == "Transform") {
      c = go->transform();
    } else {
      // `_fresh` holds what this builder made, so two entries of one type on a plain object give
      // two components. Over a nested template that has the type, each such entry changes the
      // existing component, the last one if there are several.
      for (auto& existing : go->_components)
        if (existing->TypeName() == type && !_fresh.count(existing.get())) c = existing.get();
      if (!c) {
        auto made = ComponentTypes::Create(type);
        if (!made) {
          Error(path + ".type", "unknown component type '" + type + "'");
          return;
        }
        // The raw pointer is taken before ownership moves to the object.
        c = made.get();
        _fresh.insert(c);
        go->AttachComponent(std::move(made));
        if (_rec) _rec->steps.push_back({go, c});
      }
    }
    // Read the members with the component's object as the root scope.
    DocumentReader r(node, _source, _refs);
    r.EnterRoot(path);
    r.AllowMember("type");
    r.AllowMember("enabled");
    if (_rec) {
      // A run is the half-open range of tape this component wrote. An overridden nested component
      // gets a second run after its first, without a second step.
      auto begin = static_cast<uint32_t>(_rec->tape.size());
      TapeRecorder tape(r, *_rec);
      c->Serialize(tape);
      _rec->runs.push_back({c, begin, static_cast<uint32_t>(_rec->tape.size())});
    } else {
      c->Serialize(r);
    }
    r.EndObject();
    if (auto it = node.find("enabled"); it != node.end()) {
      // Takes effect only on a Behaviour and only for a boolean.
      if (auto* b = dynamic_cast<Behaviour*>(c); b && it->is_boolean()) b->_enabled = it->get<bool>();
    }
    for (auto& e : r.errors()) _errors.push_back(e);
  }

  std::string _source;
  std::vector<std::string>& _errors;
  std::vector<PendingRef> _refs;
  // Duplicates are kept on purpose: two objects named "Coin" are fine until something refers to
  // "#Coin".
  std::multimap<std::string, GameObject*> _ids;
  std::vector<GameObject*> _built;
  std::set<Component*> _fresh;
  // Null when nothing is recorded, as for scenes.
  TemplateRecording* _rec;
};

// ------------------------------------------------------------ templates

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& source,
                                          std::vector<std::string>* errors) {
  auto t = std::shared_ptr<Template>(new Template());
  t->_impl = std::make_unique<Impl>();
  t->_impl->source = source;
  if (std::string msg; !ParseJson(text, source, t->_impl->doc, msg)) {
    if (errors) errors->push_back(msg);
    Log::Error(msg);
    return nullptr;
  }
  // Only syntax and the root's kind are checked here; members are first checked when a copy is
  // built.
  if (!t->_impl->doc.is_object()) {
    std::string msg = source + ": (root): expected an object document";
    if (errors) errors->push_back(msg);
    Log::Error(msg);
    return nullptr;
  }
  return t;
}

// Defined here, where Impl is a complete type, as its deletion needs.
Template::Template() = default;
Template::~Template() = default;
const std::string& Template::source() const { return _impl->source; }

void Template::DestroyCopy(GameObject* go) { World::Get().DestroyImmediate(go); }

GameObject* Template::Copy(Transform* parent, const Vector3* position, const Quaternion* rotation,
                           std::vector<std::string>* errorsOut) const {
  // Pose first, then wake, so Awake sees where the copy stands.
  auto pose = [&](GameObject* root) {
    if (position) root->transform()->set_position(*position);
    if (rotation) root->transform()->set_rotation(*rotation);
  };
  World& w = World::Get();
  // The quick path. If the copier returns null, the prepared form is dropped and the document is
  // read as for a first copy.
  if (_impl->prepared) {
    w.SuspendAwake(true);
    GameObject* root = TemplateCopier::Copy(*_impl->prepared, parent);
    if (root) pose(root);
    w.SuspendAwake(false);
    if (root) {
      if (errorsOut) errorsOut->clear();
      w.Awaken(root);
      return root;
    }
    Log::Error(_impl->source + ": a component read its settings differently from the first copy; copies read the "
                               "document again");
    _impl->prepared.reset();
  }
  // Builds, binds references, then wakes the tree; on any error nothing survives.
  std::vector<std::string> errors;
  TemplateRecording rec;
  w.SuspendAwake(true);
  DocumentBuilder b(_impl->source, errors, &rec);
  GameObject* root = b.Build(_impl->doc, parent, "(root)");
  b.ResolveReferences();
  if (root && errors.empty()) {
    // Prepared before `pose`, so the tree still stands as the document says and not where this
    // caller wants it. If Prepare fails, the next copy reads the document again.
    auto prepared = std::make_unique<PreparedTemplate>();
    if (TemplateCopier::Prepare(rec, root, *prepared)) _impl->prepared = std::move(prepared);
  }
  if (root) pose(root);
  w.SuspendAwake(false);
  for (auto& e : errors) Log::Error(e);
  // Replaces the caller's list, whereas Parse appends to it.
  if (errorsOut) *errorsOut = errors;
  if (!errors.empty()) {
    if (root) w.DestroyImmediate(root);
    return nullptr;
  }
  // `root` is not null here, because a Build that returns null has added an error.
  w.Awaken(root);
  return root;
}

GameObject* Template::Instantiate(Transform* parent, std::vector<std::string>* errors) const {
  return Copy(parent, nullptr, nullptr, errors);
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  return Copy(parent, &position, &rotation, nullptr);
}

bool Template::prepared() const { return _impl->prepared != nullptr; }

// Each stage runs only if those before it found no error. An empty "objects" array is a valid
// scene and returns true.
bool InstantiateSceneDocument(const std::string& text, const std::string& source, std::vector<std::string>* errorsOut) {
  std::vector<std::string> errors;
  OrderedJson doc;
  if (std::string error; !ParseJson(text, source, doc, error)) errors.push_back(error);
  if (errors.empty() && (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()))
    errors.push_back(source + ": (root): expected {\"objects\": [...]}");
  if (errors.empty()) {
    // "name" is accepted but not used.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects" && it.key() != "name")
        errors.push_back(source + ": (root): unknown member '" + it.key() + "'");
  }
  if (errors.empty()) {
    World& w = World::Get();
    w.SuspendAwake(true);
    // One builder serves all the roots, so a reference in one root can name an object in another.
    DocumentBuilder b(source, errors);
    std::vector<GameObject*> roots;
    auto& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
      if (GameObject* go = b.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]")) roots.push_back(go);
    b.ResolveReferences();
    w.SuspendAwake(false);
    // All or nothing: one bad object removes every root. Otherwise waking starts only after all
    // roots are built and bound.
    if (!errors.empty()) {
      for (GameObject* go : roots) w.DestroyImmediate(go);
    } else {
      for (GameObject* go : roots) w.Awaken(go);
    }
  }
  for (auto& e : errors) Log::Error(e);
  if (errorsOut) *errorsOut = errors;
  return errors.empty();
}

}  // namespace engine
