/*
 * Boots the engine for whole-scene benchmarks and reads the process's CPU and memory use.
 * StartScene does the set-up that is needed once, then restarts the renderer in the wanted mode
 * and loads the scene on each call. StartRun builds on it and steps frames until the stage is
 * playing. Failures are written through `error`, which must not be null.
 */
#include "bench/game/scenes/SceneSupport.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/EngineSetup.h"
#include "app/folders/ProgramFolders.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "game/frame/GameInitialize.h"
#include "game/frame/SceneManager.h"
#include "game/frame/Utils.h"
#include "game/stage/StageController.h"
#include "game/stage/StageSceneInfo.h"

namespace pomra::bench {

bool StartScene(const std::string& scene, bool draw, int width, int height, std::string* error) {
  static bool started = false;
  if (!started) {
    engine::Log::SetConsole(false);
    engine::Resources::SetRoots({app::FindAssets(), app::FindGenerated()});
    // The process id keeps the preferences of benchmarks running side by side apart.
    const auto data = std::filesystem::temp_directory_path() / ("pomra_bench_" + std::to_string(getpid()));
    engine::Preferences::Open(data.string());
    Utils::SetClockSeed(1);
    engine::Application::SetSimulatedClock(true);
    if (!app::SetupEngine({.headless = true})) {
      *error = "the engine did not start";
      return false;
    }
    GameInitialize::Initialize();
    // Set only after everything succeeded, so a failed set-up is tried again on the next call.
    started = true;
  }
  engine::RenderConfig rc;
  rc.headless = !draw;
  rc.offscreen = draw;
  rc.width = width;
  rc.height = height;
  if (!engine::RenderSystem::Start(rc, error)) return false;
  engine::Screen::SetResolution(width, height, true);
  engine::Scenes::LoadNow(scene);
  return true;
}

bool StartRun(int chapter, int area, int floor, bool draw, int width, int height, std::string* error) {
  if (!StartScene("Title", draw, width, height, error)) return false;
  SceneManager::Instance()->ChangeScene("Stage", std::make_shared<StageSceneInfo>(chapter, area, floor));
  // The change of scene needs frames to take effect; the cap of 600 turns a run that gets stuck
  // into an error instead of an endless loop.
  for (int i = 0; i < 600; ++i) {
    engine::Application::Frame();
    if (StageController::HasInstance() && StageController::Instance()->CurrentState() == StageController::State::Playing)
      return true;
  }
  *error = "the run never reached its first playing frame";
  return false;
}

void StopScene() { engine::RenderSystem::Start({}); }

// User plus system time: 2.5 s and 0.25 s give 2.75.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The second field counts resident pages: 25600 pages of 4096 bytes are 100 MB. An unreadable
    // file gives 0.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace pomra::bench
