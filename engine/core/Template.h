#pragma once
// Object trees as data. A template ("Prefabs/...") is one object document; a
// scene ("Scenes/<name>") holds a list of them. An object document:
//
//   { "name": "HPBar", "tag": "Untagged", "layer": 5, "active": true,
//     "position": [0, 1.5, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "HPBar", "_offset": 1.2, "_fill": "#Fill" } ],
//     "children": [ { "name": "Fill", ... } ],
//     "template": "Prefabs/UI/Gauge" }      // optional: build this template here
//
// Component members not given keep their defaults; "#Name" refers to the
// object named Name in the same document (or with that "id"), and binds to
// that object or, for a component reference, to its component of that type.
// Unknown types or members, wrong value types and dangling references fail
// the whole copy, with errors naming the file and the path inside it.
//
// The document is read by the first good copy only: it leaves a prepared form
// behind, and every later copy repeats that without parsing or looking
// anything up by name (hit effects, damage numbers and spawns are copies).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Template {
 public:
  // Null (and `errors` filled) when the text is not an object document.
  static std::shared_ptr<Template> Parse(const std::string& text, const std::string& source,
                                         std::vector<std::string>* errors = nullptr);
  ~Template();
  const std::string& source() const;

  // Builds a copy under `parent` (or at the root of the active scene); the
  // coming-to-life step of its components runs before this returns. Null on
  // failure, with the errors logged.
  GameObject* Instantiate(Transform* parent = nullptr, std::vector<std::string>* errors = nullptr) const;
  GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
  // The copy's root component T, or null (the copy is then destroyed).
  template <class T>
  T* Instantiate(Transform* parent = nullptr) const {
    GameObject* go = Instantiate(parent);
    if (!go) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    DestroyCopy(go);
    return nullptr;
  }

  // True once a copy was made: later copies come from its prepared form
  // (objects, resolved component factories and references, each component's
  // settings as read) instead of the document.
  bool prepared() const;

  struct Impl;

 private:
  friend class DocumentBuilder;
  Template();
  GameObject* Copy(Transform* parent, const Vector3* position, const Quaternion* rotation,
                   std::vector<std::string>* errors) const;
  static void DestroyCopy(GameObject* go);
  std::unique_ptr<Impl> _impl;
};

// Builds every object of a scene document into the active scene.
bool InstantiateSceneDocument(const std::string& text, const std::string& source, std::vector<std::string>* errors);

}  // namespace engine
