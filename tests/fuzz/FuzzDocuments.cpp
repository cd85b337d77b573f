// Templates and scenes, animator controllers and clips.
#include <string>

#include "engine/anim/ClipRegistry.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/core/internal/JsonParse.h"
#include "game/frame/GameComponents.h"
#include "tests/fuzz/FuzzTargets.h"

namespace pomra::fuzz {

int Templates(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterGameComponents();
    return true;
  }();
  (void)registered;
  std::string text(reinterpret_cast<const char*>(data), size);
  // A scene's objects are read by the same builder as a template's children.
  engine::OrderedJson doc;
  std::string error;
  if (engine::ParseJson(text, "fuzz", doc, error) && doc.is_object() && doc.contains("objects") &&
      doc["objects"].is_array())
    text = engine::OrderedJson{{"children", doc["objects"]}}.dump();
  auto tmpl = engine::Template::Parse(text, "fuzz.json");
  if (!tmpl) return 0;
  // Built under a switched-off holder: the reader is under test, not what
  // each component does when it comes to life with those settings.
  engine::World& world = engine::World::Get();
  engine::GameObject* holder = world.CreateGameObject("holder");
  holder->SetActive(false);
  tmpl->Instantiate(holder->transform());
  world.Reset();
  return 0;
}

int Animation(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    engine::ClipRegistry clips;
    engine::ParseAnimatorController(text, "fuzz.json", clips);
  } else {
    engine::ParseAnimationClip(text, "fuzz");
  }
  return 0;
}

}  // namespace pomra::fuzz
