/*
 * Records the first build of an object tree on a flat tape and builds later copies from it. While
 * that build reads its settings, TapeRecorder passes each call on to the inner archive and notes
 * the result; Prepare then turns pointers into indices. CopyWith repeats the creation steps, sets
 * the plain fields, lets the components' Serialize read from the tape through TapeReader, and
 * binds references last. This needs Serialize to make the same calls in the same order on every
 * copy; one that departs from the tape gets its copy destroyed and null returned.
 */
#include <cstring>

#include "engine/core/World.h"
#include "engine/core/internal/PreparedTemplate.h"

namespace engine {

// ------------------------------------------------------------ recording

TapeEntry& TapeRecorder::Push(TapeEntry::Kind kind, const char* name) {
  // The reference points into the tape vector, so it holds only until the next Push.
  TapeEntry& e = _rec.tape.emplace_back();
  e.kind = kind;
  // Inside a map the name is a key, held by the caller only for the call; the
  // replay hands out the recorded keys, so there is nothing to compare.
  e.keyed = !_mapScopes.empty() && _mapScopes.back();
  // Outside a map the pointer is kept, not the text, so the name must outlive the tape, as a
  // string literal does.
  e.name = e.keyed ? nullptr : name;
  return e;
}

// The inner archive reads first, so the tape gets the value the member ended up with, including a
// default the document left alone.
void TapeRecorder::Value(const char* name, bool& v) {
  _inner.Value(name, v);
  Push(TapeEntry::Bool, name).value.b = v;
}
void TapeRecorder::Value(const char* name, int32_t& v) {
  _inner.Value(name, v);
  Push(TapeEntry::I32, name).value.i32 = v;
}
void TapeRecorder::Value(const char* name, int64_t& v) {
  _inner.Value(name, v);
  Push(TapeEntry::I64, name).value.i64 = v;
}
void TapeRecorder::Value(const char* name, uint32_t& v) {
  _inner.Value(name, v);
  Push(TapeEntry::U32, name).value.u32 = v;
}
void TapeRecorder::Value(const char* name, uint64_t& v) {
  _inner.Value(name, v);
  Push(TapeEntry::U64, name).value.u64 = v;
}
void TapeRecorder::Value(const char* name, float& v) {
  _inner.Value(name, v);
  Push(TapeEntry::F32, name).value.f32 = v;
}
void TapeRecorder::Value(const char* name, double& v) {
  _inner.Value(name, v);
  Push(TapeEntry::F64, name).value.f64 = v;
}
// Text goes into a side list and the entry holds its place there, taken before the push: the first
// string gets index 0.
void TapeRecorder::Value(const char* name, std::string& v) {
  _inner.Value(name, v);
  Push(TapeEntry::Str, name).index = static_cast<uint32_t>(_rec.strings.size());
  _rec.strings.push_back(v);
}
void TapeRecorder::Floats(const char* name, float* v, size_t n) {
  _inner.Floats(name, v, n);
  TapeEntry& e = Push(TapeEntry::Floats, name);
  e.count = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n && i < 4; ++i) e.value.floats[i] = v[i];
}
// The entry is pushed before the new scope opens, so its name is judged by the enclosing scope: an
// object that is a map's value counts as keyed. An absent object opens no scope.
bool TapeRecorder::BeginObject(const char* name) {
  bool present = _inner.BeginObject(name);
  Push(TapeEntry::Object, name).present = present;
  if (present) _mapScopes.push_back(false);
  return present;
}
void TapeRecorder::EndObject() {
  _inner.EndObject();
  if (!_mapScopes.empty()) _mapScopes.pop_back();
  Push(TapeEntry::EndObject, nullptr);
}
bool TapeRecorder::BeginArray(const char* name, size_t& size) {
  bool present = _inner.BeginArray(name, size);
  TapeEntry& e = Push(TapeEntry::Array, name);
  e.present = present;
  // For an array, index holds the element count, not a place in a list.
  e.index = static_cast<uint32_t>(size);
  if (present) _mapScopes.push_back(false);
  return present;
}
void TapeRecorder::EndArray() {
  _inner.EndArray();
  if (!_mapScopes.empty()) _mapScopes.pop_back();
  Push(TapeEntry::EndArray, nullptr);
}
bool TapeRecorder::BeginMap(const char* name, std::vector<std::string>& keys) {
  bool present = _inner.BeginMap(name, keys);
  TapeEntry& e = Push(TapeEntry::Map, name);
  e.present = present;
  e.index = static_cast<uint32_t>(_rec.keyLists.size());
  // An absent map still adds an empty list, so each map entry's index stays valid.
  _rec.keyLists.push_back(present ? keys : std::vector<std::string>{});
  if (present) _mapScopes.push_back(true);
  return present;
}
void TapeRecorder::EndMap() {
  _inner.EndMap();
  if (!_mapScopes.empty()) _mapScopes.pop_back();
  Push(TapeEntry::EndMap, nullptr);
}
void TapeRecorder::Reference(const char* name, RefBase& ref) {
  _inner.Reference(name, ref);
  Push(TapeEntry::Ref, name);
  // The target is looked up later by Prepare, so the component must keep this reference at the
  // same address until then.
  _rec.refs.emplace_back(static_cast<uint32_t>(_rec.tape.size() - 1), &ref);
}

// ------------------------------------------------------------ preparing

namespace {
// Compares plain addresses, so p must come from the same pointer type as the list's elements.
// Gives -1 when there is no match.
template <class T>
int32_t IndexOf(const std::vector<T*>& v, const void* p) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == p) return static_cast<int32_t>(i);
  return -1;
}
}  // namespace

// Returns false when the build cannot be repeated faithfully; `out` is then only partly filled and
// must not be copied from.
bool TemplateCopier::Prepare(const TemplateRecording& rec, GameObject* root, PreparedTemplate& out) {
  std::vector<GameObject*> objs;
  std::vector<Component*> comps;
  out = {};
  // Objects and components are numbered separately, in creation order: root, its component, child,
  // the child's component become object 0, component 0, object 1, component 1.
  for (auto& s : rec.steps) {
    if (s.component) {
      out.steps.push_back({false, static_cast<uint32_t>(comps.size())});
      comps.push_back(s.component);
    } else {
      out.steps.push_back({true, static_cast<uint32_t>(objs.size())});
      objs.push_back(s.object);
    }
  }
  // CopyWith returns object 0 as the copy, so the root must be the first object made.
  if (objs.empty() || objs[0] != root) return false;
  for (GameObject* go : objs) {
    PreparedObject& po = out.objects.emplace_back();
    po.name = go->_name;
    po.tag = go->_tag;
    po.layer = go->_layer;
    po.active = go->_activeSelf;
    Transform* t = go->transform();
    po.position = t->_localPosition;
    po.rotation = t->_localRotation;
    po.scale = t->_localScale;
    po.parent = go == root ? -1 : IndexOf(objs, t->parent() ? t->parent()->gameObject() : nullptr);
    // -1 is reserved for the root, so an object whose parent lies outside the list is refused
    // here, or it would be copied as a second root.
    if (go != root && po.parent < 0) return false;
    po.childCount = static_cast<uint32_t>(t->children().size());
  }
  for (Component* c : comps) {
    PreparedComponent& pc = out.components.emplace_back();
    const ComponentTypes::Factory* f = ComponentTypes::FactoryOf(c->TypeName());
    int32_t owner = IndexOf(objs, c->gameObject());
    if (!f || owner < 0) return false;
    pc.factory = *f;
    pc.object = static_cast<uint32_t>(owner);
    // Counts only components made by a step; the transform an object comes with is the extra 1 in
    // the check below.
    ++out.objects[pc.object].componentCount;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      pc.isBehaviour = true;
      pc.enabled = b->_enabled;
    }
  }
  // Anything the recording did not see (a component added some other way)
  // could not be repeated.
  for (size_t i = 0; i < objs.size(); ++i)
    if (objs[i]->_components.size() != 1 + out.objects[i].componentCount) return false;
  out.tape = rec.tape;
  // A reference becomes the index of an object in the copy: one to the third object made gets 2,
  // an unbound one kNoTarget. A component is stored as its owning object, since Bind is given the
  // object. A target outside the tree fails the preparation, as it has no index.
  for (auto& [entry, ref] : rec.refs) {
    Object* target = Object::Resolve(ref->id());
    uint32_t index = TapeEntry::kNoTarget;
    if (target) {
      auto* go = dynamic_cast<GameObject*>(target);
      if (!go) go = static_cast<Component*>(target)->gameObject();
      int32_t i = IndexOf(objs, go);
      if (i < 0) return false;
      index = static_cast<uint32_t>(i);
    }
    out.tape[entry].index = index;
  }
  for (auto& r : rec.runs) {
    // The transform's settings are taken as they ended up (above).
    if (dynamic_cast<Transform*>(r.component)) continue;
    int32_t i = IndexOf(comps, r.component);
    if (i < 0) return false;
    out.runs.push_back({static_cast<uint32_t>(i), r.begin, r.end});
  }
  out.strings = rec.strings;
  out.keyLists = rec.keyLists;
  return true;
}

// ------------------------------------------------------------ copying

namespace {

// A reference met during the replay and the index of the object it gets once all runs are done.
struct Bind {
  RefBase* ref;
  uint32_t target;
};

// Replays one component's settings; any call the tape does not expect marks
// the copy as diverged.
class TapeReader : public Archive {
 public:
  TapeReader(const PreparedTemplate& p, uint32_t begin, uint32_t end, std::vector<Bind>& binds)
      : _p(p), _at(begin), _end(end), _binds(binds) {}
  bool IsReading() const override { return true; }
  // The whole range must be used up as well: a Serialize that stops early is as wrong as one that
  // asks for too much.
  bool good() const { return !_diverged && _at == _end; }

  void Value(const char* name, bool& v) override {
    if (auto* e = Next(TapeEntry::Bool, name)) v = e->value.b;
  }
  void Value(const char* name, int32_t& v) override {
    if (auto* e = Next(TapeEntry::I32, name)) v = e->value.i32;
  }
  void Value(const char* name, int64_t& v) override {
    if (auto* e = Next(TapeEntry::I64, name)) v = e->value.i64;
  }
  void Value(const char* name, uint32_t& v) override {
    if (auto* e = Next(TapeEntry::U32, name)) v = e->value.u32;
  }
  void Value(const char* name, uint64_t& v) override {
    if (auto* e = Next(TapeEntry::U64, name)) v = e->value.u64;
  }
  void Value(const char* name, float& v) override {
    if (auto* e = Next(TapeEntry::F32, name)) v = e->value.f32;
  }
  void Value(const char* name, double& v) override {
    if (auto* e = Next(TapeEntry::F64, name)) v = e->value.f64;
  }
  void Value(const char* name, std::string& v) override {
    if (auto* e = Next(TapeEntry::Str, name)) {
      const std::string& s = _p.strings[e->index];
      if (v != s) v = s;  // a default that is already right costs nothing
    }
  }
  void Floats(const char* name, float* v, size_t n) override {
    const TapeEntry* e = Next(TapeEntry::Floats, name);
    if (!e) return;
    // An entry holds at most four floats, so a longer run is refused rather than filled in part.
    if (e->count != n || n > 4) {
      _diverged = true;
      return;
    }
    for (size_t i = 0; i < n; ++i) v[i] = e->value.floats[i];
  }
  bool BeginObject(const char* name) override {
    const TapeEntry* e = Next(TapeEntry::Object, name);
    return e && e->present;
  }
  void EndObject() override { Next(TapeEntry::EndObject, nullptr); }
  bool BeginArray(const char* name, size_t& size) override {
    const TapeEntry* e = Next(TapeEntry::Array, name);
    // An absent array leaves the caller's size untouched.
    if (!e || !e->present) return false;
    size = e->index;
    return true;
  }
  void EndArray() override { Next(TapeEntry::EndArray, nullptr); }
  bool BeginMap(const char* name, std::vector<std::string>& keys) override {
    const TapeEntry* e = Next(TapeEntry::Map, name);
    if (!e || !e->present) return false;
    keys = _p.keyLists[e->index];
    return true;
  }
  void EndMap() override { Next(TapeEntry::EndMap, nullptr); }
  void Reference(const char* name, RefBase& ref) override {
    const TapeEntry* e = Next(TapeEntry::Ref, name);
    // A reference recorded without a target is left as the component's constructor made it.
    if (e && e->index != TapeEntry::kNoTarget) _binds.push_back({&ref, e->index});
  }
  void Fail(const std::string&) override { _diverged = true; }

 private:
  // Equal pointers settle the usual case of the same literal without reading the text; null
  // matches only null, as the end entries need.
  static bool SameName(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }
  // Hands out the next entry if kind and name fit. If the tape holds a float "_offset" and the
  // call asks for a string, the reader diverges: the position stays put and every later call gets
  // null, so the remaining members keep their values.
  const TapeEntry* Next(TapeEntry::Kind kind, const char* name) {
    if (_diverged || _at >= _end || _p.tape[_at].kind != kind ||
        (!_p.tape[_at].keyed && !SameName(_p.tape[_at].name, name))) {
      _diverged = true;
      return nullptr;
    }
    return &_p.tape[_at++];
  }

  const PreparedTemplate& _p;
  uint32_t _at, _end;
  std::vector<Bind>& _binds;
  bool _diverged = false;
};

// Kept between copies so that a steady stream of copies allocates only the
// objects themselves; a copy made while another is being made (a component
// constructor copying a template) uses its own.
struct Scratch {
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  std::vector<Bind> binds;
  // Set on the shared scratch for as long as a copy is using it.
  bool busy = false;
};

GameObject* CopyWith(const PreparedTemplate& p, Transform* parent, Scratch& s) {
  World& w = World::Get();
  // assign drops the previous copy's pointers but keeps the capacity.
  s.objects.assign(p.objects.size(), nullptr);
  s.components.assign(p.components.size(), nullptr);
  s.binds.clear();
  for (const auto& step : p.steps) {
    if (step.create) {
      const PreparedObject& po = p.objects[step.index];
      // A parent's step has to come before its children's, or this slot would still be null.
      Transform* under = po.parent < 0 ? parent : s.objects[po.parent]->transform();
      GameObject* go = w.CreateGameObject(po.name, under);
      TemplateCopier::Reserve(go, po.componentCount, po.childCount);
      s.objects[step.index] = go;
    } else {
      const PreparedComponent& pc = p.components[step.index];
      auto made = pc.factory();
      // The raw pointer is noted first, because Attach takes ownership away from `made`.
      s.components[step.index] = made.get();
      TemplateCopier::Attach(s.objects[pc.object], std::move(made));
    }
  }
  // Fields wait until the tree is complete, so the active state is refreshed with all children and
  // components in place.
  for (size_t i = 0; i < p.objects.size(); ++i) TemplateCopier::SetFields(s.objects[i], p.objects[i]);
  bool good = true;
  for (const auto& run : p.runs) {
    TapeReader r(p, run.begin, run.end, s.binds);
    s.components[run.component]->Serialize(r);
    // One bad run marks the whole copy; the other runs still go on, and the tree is dropped at the
    // end.
    good = good && r.good();
  }
  for (size_t i = 0; i < p.components.size(); ++i)
    if (p.components[i].isBehaviour) TemplateCopier::SetEnabled(s.components[i], p.components[i].enabled);
  for (const Bind& b : s.binds) b.ref->Bind(s.objects[b.target]);
  if (good) return s.objects[0];
  w.DestroyImmediate(s.objects[0]);
  return nullptr;
}

}  // namespace

// CopyWith is a free function, so this and the next helpers reach the private members for it. The
// 1 is the transform: two recorded components reserve room for three.
void TemplateCopier::Reserve(GameObject* go, uint32_t components, uint32_t children) {
  go->_components.reserve(1 + components);
  go->transform()->_children.reserve(children);
}

void TemplateCopier::Attach(GameObject* go, std::unique_ptr<Component> c) { go->AttachComponent(std::move(c)); }

// Writes the fields directly instead of going through setters; the name was already given at
// creation.
void TemplateCopier::SetFields(GameObject* go, const PreparedObject& po) {
  go->_tag = po.tag;
  go->_layer = po.layer;
  go->_activeSelf = po.active;
  go->RefreshActiveInHierarchy();
  Transform* t = go->transform();
  t->_localPosition = po.position;
  t->_localRotation = po.rotation;
  t->_localScale = po.scale;
}

// The cast is unchecked, so call this only for a component whose prepared form has isBehaviour
// set.
void TemplateCopier::SetEnabled(Component* c, bool enabled) { static_cast<Behaviour*>(c)->_enabled = enabled; }

GameObject* TemplateCopier::Copy(const PreparedTemplate& p, Transform* parent) {
  static Scratch shared;
  // A nested copy using the shared lists would overwrite them while the outer copy is still
  // walking its steps.
  if (shared.busy) {
    Scratch own;
    return CopyWith(p, parent, own);
  }
  shared.busy = true;
  GameObject* go = CopyWith(p, parent, shared);
  shared.busy = false;
  return go;
}

}  // namespace engine
