#pragma once
// A fresh game world with the shipped assets, the generated models, a fresh
// save folder and every component type registered: the heroine can be built
// from her template and stepped frame by frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/frame/GameComponents.h"
#include "game/frame/PomraRandom.h"
#include "game/player/PlayerController.h"
#include "tests/TestTempDir.h"

namespace pomra::testing {

namespace fs = std::filesystem;

class HeroineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    engine::Time::set_timeScale(1.0f);
    engine::InstallAnimSystem();
    RegisterGameComponents();
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    _folder = pomra::testing::TestTempPath("pomra_heroine_" + test);
    fs::remove_all(_folder);
    fs::create_directories(_folder / "res");
    const char* assets = std::getenv("POMRA_ASSETS");
    const char* build = std::getenv("POMRA_BUILD");
    // The test's own folder first, so a test can shadow a shipped table.
    std::vector<std::string> roots{(_folder / "res").string(), assets ? assets : "assets"};
    if (build) roots.push_back((fs::path(build) / "generated").string());
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    ASSERT_TRUE(engine::Preferences::Open((_folder / "data").string()));
    PomraRandom::Initialize(1, 0);
  }

  void TearDown() override {
    engine::Application::Reset();
    engine::Resources::ClearCache();
    PomraRandom::ResetGlobal();
    fs::remove_all(_folder);
  }

  void WriteResource(const std::string& path, const std::string& text) {
    const fs::path file = _folder / "res" / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // The heroine's template copied into the scene (not yet initialised).
  PlayerController* MakePlayer() {
    auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/Player/Player");
    if (!tmpl) return nullptr;
    return tmpl->Instantiate<PlayerController>();
  }

  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Application::Frame();
  }

  fs::path _folder;
};

}  // namespace pomra::testing
