#include "engine/core/DocumentCheck.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/core/internal/JsonParse.h"

namespace engine {

namespace {
// A switched-off root keeps the copy asleep: Awake runs only in active trees.
std::vector<std::string> BuildAsleep(const std::string& text, const std::string& source) {
  std::vector<std::string> errors;
  auto tmpl = Template::Parse(text, source, &errors);
  if (!tmpl) return errors;
  World& world = World::Get();
  GameObject* holder = world.CreateGameObject("(asset check)");
  holder->SetActive(false);
  tmpl->Instantiate(holder->transform(), &errors);
  world.DestroyImmediate(holder);
  return errors;
}
}  // namespace

std::vector<std::string> CheckTemplateBuilds(const std::string& text, const std::string& source) {
  return BuildAsleep(text, source);
}

std::vector<std::string> CheckSceneBuilds(const std::string& text, const std::string& source) {
  OrderedJson doc;
  std::string error;
  if (!ParseJson(text, source, doc, error)) return {error};
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return {source + ": (root): expected {\"objects\": [...]}"};
  // The scene's objects as the children of one root: references between them
  // resolve as in the scene.
  OrderedJson root = OrderedJson::object();
  root["children"] = doc["objects"];
  std::vector<std::string> errors = BuildAsleep(root.dump(), source);
  const std::string from = source + ": (root).children[";
  for (auto& e : errors)
    if (e.rfind(from, 0) == 0) e = source + ": objects[" + e.substr(from.size());
  return errors;
}

}  // namespace engine
