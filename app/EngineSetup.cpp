#include "app/EngineSetup.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/fx/FxSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/model/ModelResources.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiComponents.h"
#include "game/audio/AudioManager.h"
#include "game/frame/GameComponents.h"
#include "game/frame/LayerCollisionMatrix.h"

namespace pomra::app {

bool SetupEngine(const SetupOptions& o) {
  engine::RegisterModelLoader();
  engine::InstallPhysicsSystem();
  engine::InstallNavSystem();
  engine::InstallAnimSystem();
  engine::InstallFxSystem();
  engine::FxSystem::Get()->SetCollisionQuery(&engine::PhysicsSystem::Get()->world());
  engine::InstallInputSystem();
  engine::ui::InstallUiSystem();

  if (!RegisterGameComponents()) return false;  // two types under one name: logged, and the run stops
  ApplyLayerCollisionMatrix();
  InstallGameRayCheck();

  // Rendering: a window, offscreen pictures, or nothing at all.
  engine::RenderConfig rc;
  rc.headless = o.headless && o.screenshotDir.empty();
  rc.offscreen = !o.screenshotDir.empty();
  rc.screenshotDir = o.screenshotDir;
  rc.screenshotEvery = o.screenshotEvery;
  rc.pictureWidth = o.pictureWidth;
  rc.pictureHeight = o.pictureHeight;
  // A cache beside the save: the next start loads the shaders instead of compiling them.
  if (const std::string& save = engine::Preferences::Get().folder(); !save.empty())
    rc.programCacheDir = save + "/cache/programs";
  std::string error;
  if (!engine::RenderSystem::Start(rc, &error)) {
    // A window was asked for (no --headless): running on without one would
    // look like a game that shows nothing.
    engine::Log::Error("cannot open the display: " + error +
                       (o.screenshotDir.empty() ? "; use --headless to run without one" : ""));
    return false;
  }
  // The UI event system hooks its own drawing into the render system's UI pass.
  if (auto* rs = engine::RenderSystem::Get(); rs && rs->renderer()) {
    rs->SetEventHandler([](const void* e) { engine::Input::HandleSdlEvent(e); });
    if (!rc.offscreen) engine::Input::EnableGameControllers();
  }
  AudioManager::SetBackend(o.headless || !o.screenshotDir.empty() ? engine::AudioBackendKind::Headless
                                                                  : engine::AudioBackendKind::Auto);
  if (!o.inputFile.empty()) {
    auto script = engine::InputScript::Load(o.inputFile);
    if (!script) {
      engine::Log::Error(script.error);
      return false;
    }
    engine::Input::SetScript(script.script);
  }
  return true;
}

}  // namespace pomra::app
