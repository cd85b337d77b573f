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
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/frame/GameComponents.h"
#include "game/frame/LayerCollisionMatrix.h"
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
    engine::InstallPhysicsSystem();
    engine::InstallNavSystem();
    ApplyLayerCollisionMatrix();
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
    engine::Physics::ResetLayerCollisions();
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

  // A walkable 20 x 20 floor with its top at y = 0 and a wall across it at
  // z = 4; the mesh is built at the end of the frame.
  static void BuildFloor() {
    auto source = [](const char* name, const char* role, engine::Vector3 at, engine::Vector3 size) {
      engine::GameObject* go = engine::World::Get().CreateGameObject(name);
      go->transform()->set_position(at);
      auto* s = go->AddComponent<engine::NavMeshSource>();
      s->role = role;
      s->size = size;
    };
    source("Floor", "walkable", {0, -0.1f, 0}, {20, 0.2f, 20});
    source("Wall", "obstacle", {0, 1, 4.25f}, {20, 2, 0.5f});
    engine::Application::Frame();
  }

  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Application::Frame();
  }

  fs::path _folder;
};

}  // namespace pomra::testing
