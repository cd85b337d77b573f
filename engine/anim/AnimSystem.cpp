/*
 * Keeps the list of enabled animators and steps them each frame, and connects controller files to
 * the resource loader. InstallAnimSystem creates the one instance, hands it to the world and
 * registers the loader, whose callback uses that instance's clip registry. Animators add and
 * remove themselves, so the list holds plain pointers it does not own.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// Never freed: components destroyed during static teardown may still ask for it.
AnimSystem* g_system = nullptr;

// Authored clips sit in "Animation" beside the controllers' "Animator" folder.
std::string ClipFolderFor(const std::string& controllerFile) {
  const std::filesystem::path file(controllerFile);
  // Two levels up, then across: data/Animator/Hero.json leads to data/Animation. If that folder is
  // missing, the first resource root that has one is used, and an empty string means none was
  // found.
  const std::filesystem::path folder = file.parent_path().parent_path() / "Animation";
  if (std::filesystem::is_directory(folder)) return folder.string();
  for (const std::string& root : Resources::Roots())
    if (std::filesystem::is_directory(std::filesystem::path(root) / "Animation"))
      return (std::filesystem::path(root) / "Animation").string();
  return {};
}
}  // namespace

AnimSystem* AnimSystem::Get() { return g_system; }

AnimSystem::AnimSystem() { RegisterBuiltinClips(_clips); }

void RegisterAnimComponents() { ComponentTypes::Register<Animator>(); }

void InstallAnimSystem() {
  if (g_system) return;
  g_system = new AnimSystem();
  World::Get().AddSystem(g_system);
  Resources::RegisterLoader<AnimatorController>(
      {".json"}, [](const std::string& file, const std::string&) -> std::shared_ptr<AnimatorController> {
        ClipRegistry& clips = g_system->clips();
        // Must precede the load, which looks up clips in this registry.
        clips.SetClipFolder(ClipFolderFor(file));
        ControllerResult r = LoadAnimatorController(file, clips);
        if (!r) {
          Log::Error(r.error);
          return nullptr;
        }
        return std::const_pointer_cast<AnimatorController>(r.controller);
      });
}

void AnimSystem::Add(Animator* a) {
  // Adding twice has no effect; a duplicate would be stepped twice a frame.
  if (std::find(_animators.begin(), _animators.end(), a) == _animators.end()) _animators.push_back(a);
}

void AnimSystem::Remove(Animator* a) { std::erase(_animators, a); }

void AnimSystem::Update(float dt) {
  // Index loop: a step never adds animators, but keep it safe against it anyway.
  for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->Step(dt);
}

}  // namespace engine
