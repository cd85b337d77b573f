#pragma once
// A fresh world with the render and effect components registered, resources
// served from a scratch folder, and a small rigged model written there:
//   Models/Test/rig: "Armature" > "Hips" (joint) > "Head" (joint); "quon_face"
//   (skinned to Hips and Head, two blend shapes); "gun" (a plain box).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/FxSystem.h"
#include "engine/model/Gltf.h"
#include "engine/model/ModelResources.h"
#include "engine/render/ModelAssets.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/GlFixture.h"
#include "tests/engine/render/TestMeshes.h"
#include "tests/TestTempDir.h"

namespace engine::testing {

inline ModelData RigModel() {
  ModelData m;
  m.name = "rig";
  MaterialData skin;
  skin.name = "skin";
  skin.baseColor = {0.9f, 0.2f, 0.2f, 1};
  MaterialData metal;
  metal.name = "metal";
  metal.baseColor = {0.2f, 0.2f, 0.9f, 1};
  m.materials = {skin, metal};

  MeshData face = BoxMesh({0.6f, 0.6f, 0.6f});
  face.name = "quon_face";
  face.material = 0;
  for (const Vector3& p : face.positions) {
    face.joints.push_back({static_cast<uint16_t>(p.y > 0 ? 1 : 0), 0, 0, 0});
    face.weights.push_back({1, 0, 0, 0});
  }
  for (const char* shape : {"eye_close", "mouth_a"}) {
    MorphTargetData t;
    t.name = shape;
    t.positionDeltas.assign(face.positions.size(), Vector3{0, 0.05f, 0});
    face.morphTargets.push_back(t);
  }
  MeshData gun = BoxMesh({0.2f, 0.2f, 0.8f});
  gun.name = "gun";
  gun.material = 1;
  m.meshes = {face, gun};

  m.nodes.push_back({"Armature", -1});
  m.nodes.push_back({"Hips", 0, {0, 1, 0}});
  m.nodes.push_back({"Head", 1, {0, 0.5f, 0}});
  NodeData faceNode{"quon_face", 0};
  faceNode.mesh = 0;
  faceNode.skin = 0;
  m.nodes.push_back(faceNode);
  NodeData gunNode{"gun", 1, {0.5f, 0, 0}};
  gunNode.mesh = 1;
  m.nodes.push_back(gunNode);

  SkinData s;
  s.name = "rig";
  s.joints = {1, 2};
  Matrix4x4 hips, head;
  hips.at(1, 3) = -1.0f;  // inverse of the joints' bind positions
  head.at(1, 3) = -1.5f;
  s.inverseBindMatrices = {hips, head};
  m.skins.push_back(s);
  return m;
}

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = pomra::testing::TestTempPath(std::string("pomra_render2_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    savedRoots_ = Resources::Roots();
    Resources::SetRoots({dir_.string()});
    Application::Reset();
    ModelAssets::Clear();
    RenderTexture::ClearNamed();
    RegisterRenderComponents();
    RegisterFxComponents();
    RegisterAnimComponents();  // scenes animate their models
    InstallFxSystem();
    InstallAnimSystem();
    InstallRenderSystem();
    FxSystem::Get()->SetCollisionQuery(nullptr);
    ASSERT_EQ(SaveGltf(RigModel(), (dir_ / "Models/Test/rig.glb").string()), "");
  }
  void TearDown() override {
    Application::Reset();
    ModelAssets::Clear();
    RenderTexture::ClearNamed();
    Resources::SetRoots(savedRoots_);
    std::filesystem::remove_all(dir_);
  }
  std::string Dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> savedRoots_;
};

// A component test that also draws: an offscreen window of 270 x 480 behind
// the render system, skipped where no GL context can be made.
class OffscreenFrameTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    std::string error;
    if (!StartOffscreenRenderSystem(270, 480, "", &error)) GTEST_SKIP() << "no OpenGL context: " << error;
  }
  void TearDown() override {
    StopOffscreenRenderSystem();
    ComponentTest::TearDown();
  }
};

// An object built from a template document, or null with the first error
// reported as a failure.
inline GameObject* BuildFromDocument(const std::string& doc) {
  std::vector<std::string> errors;
  auto t = Template::Parse(doc, "test", &errors);
  EXPECT_NE(t, nullptr) << (errors.empty() ? "" : errors[0]);
  GameObject* go = t ? t->Instantiate(nullptr, &errors) : nullptr;
  EXPECT_NE(go, nullptr) << (errors.empty() ? "" : errors[0]);
  return go;
}

}  // namespace engine::testing
