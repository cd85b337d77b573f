// Models by resource path, through the engine's resource roots.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/model/Gltf.h"
#include "engine/model/ModelResources.h"
#include "tests/engine/model/TempDir.h"
#include "tools/modelgen/Catalogue.h"

namespace {

using namespace engine;
using model_test::TempDir;

// Points the resource roots at the test's own folder and puts the old ones back afterwards. The
// cache is cleared on both sides, so no test gets a model that another one loaded.
class ModelResources : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::Roots();
    Resources::SetRoots({dir_.File("")});
    Resources::ClearCache();
    RegisterModelLoader();
  }
  void TearDown() override {
    Resources::SetRoots(saved_);
    Resources::ClearCache();
  }
  TempDir dir_;
  std::vector<std::string> saved_;
};

TEST_F(ModelResources, LoadsGlbByPathWithoutExtension) {
  // SaveGltf returns an error text, which is empty on success.
  ASSERT_EQ(SaveGltf(modelgen::BuildGun(1), dir_.File("Models/Player/Gun/gun0001.glb")), "");
  auto gun = Resources::Load<ModelData>("Models/Player/Gun/gun0001");
  ASSERT_NE(gun, nullptr);
  EXPECT_GE(gun->FindNode("Hand.R"), 0);
}

TEST_F(ModelResources, UnreadableFileLogsItsErrorAndLoadsAsNull) {
  model_test::WriteText(dir_.File("Models/bad.glb"), "glTF but not really");
  // The capture must exist before the load, or the message would be missed. The requested path has
  // no extension, while the logged one must name the real file.
  LogCapture log;
  EXPECT_EQ(Resources::Load<ModelData>("Models/bad"), nullptr);
  EXPECT_TRUE(log.Contains("Models/bad.glb")) << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
