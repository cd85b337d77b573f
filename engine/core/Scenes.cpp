#include "engine/core/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace engine {

bool Scenes::LoadNow(const std::string& name, bool additive) {
  World& w = World::Get();
  auto doc = Resources::Load<TextAsset>("Scenes/" + name);
  if (!additive) {
    std::vector<Scene*> old;
    for (auto& s : w.scenes())
      if (s.get() != w.persistentScene()) old.push_back(s.get());
    for (Scene* s : old) w.UnloadSceneImmediate(s);
    Resources::ClearCache();
  }
  // Replace the default empty scene rather than keep it beside the new one.
  Scene* previous = w.activeScene();
  Scene* scene = w.CreateScene(name);
  w.SetActiveScene(scene);
  if (!additive && previous && previous->name() == "Untitled") w.UnloadSceneImmediate(previous);
  if (!doc) {
    Log::Error("scene not found: Scenes/" + name);
    if (additive) w.SetActiveScene(previous);
    return false;
  }
  bool ok = InstantiateSceneDocument(doc->text, doc->file, nullptr);
  // An additive scene's objects go into it; later objects keep going to the active one.
  if (additive && previous) w.SetActiveScene(previous);
  return ok;
}

std::shared_ptr<AsyncOperation> Scenes::Load(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  World::Get().AtEndOfFrame([name, op] {
    LoadNow(name, false);
    op->Complete();
  });
  return op;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAdditiveAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  // One frame to read, the next to build: callers see progress over frames.
  World::Get().AtEndOfFrame([name, op] {
    Resources::Load<TextAsset>("Scenes/" + name);
    op->set_progress(0.5f);
    World::Get().AtEndOfFrame([name, op] {
      LoadNow(name, true);
      op->Complete();
    });
  });
  return op;
}

std::shared_ptr<AsyncOperation> Scenes::UnloadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  World::Get().AtEndOfFrame([name, op] {
    World& w = World::Get();
    if (Scene* s = w.GetScene(name)) w.UnloadSceneImmediate(s);
    op->Complete();
  });
  return op;
}

}  // namespace engine
