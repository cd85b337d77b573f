// Pools are made at a scene's start and their objects first shown in play (a
// coin dropped by the first kill, a hit effect): the frame that first draws
// one must find its mesh, its material and room for its particles ready, so
// it allocates nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "tests/engine/GlFixture.h"
#include "tests/engine/render/ComponentFixture.h"

namespace engine {
namespace {

struct PooledCase {
  const char* name;
  // Shown from the start: drawn the same way as the pooled objects (so the
  // GL driver has compiled that state, which it allocates for), but with
  // another model, colour or look of its own.
  const char* shown;
  const char* pooled;  // the components of each pooled object
};

const char* const kBurst = R"({"type": "ParticleSystem", "playOnAwake": true, "looping": false, "duration": 1,
      "startLifetime": {"constantMax": 1}, "emission": {"rateOverTime": {"constantMax": 0},
      "bursts": [{"minCount": 20, "maxCount": 20}]}, "material": {"blend": 1, "color": )";

const std::string kShownBurst = std::string(kBurst) + "[0, 0.5, 1, 1]}}";
const std::string kPooledBurst = std::string(kBurst) + "[1, 0.5, 0, 1]}}";

const char* const kTrail =
    R"({"type": "TrailRenderer", "time": 0.5, "minVertexDistance": 0.01, "startWidth": 0.2, "endWidth": 0.1,
        "material": {"blend": 1, "color": )";

const std::string kShownTrail = std::string(kTrail) + "[0, 1, 1, 1]}}";
const std::string kPooledTrail = std::string(kTrail) + "[1, 1, 0, 1]}}";

const PooledCase kPooled[] = {
    {"model", R"({"type": "MeshRenderer", "model": "Models/Test/shown", "mesh": 0})",
     R"({"type": "MeshRenderer", "model": "Models/Test/rig", "mesh": 0})"},
    {"tinted primitive", R"({"type": "MeshRenderer", "primitive": "Quad", "color": [0.2, 0.4, 0.9, 1]})",
     R"({"type": "MeshRenderer", "primitive": "Cube", "color": [0.9, 0.8, 0.1, 1]})"},
    {"burst effect", kShownBurst.c_str(), kPooledBurst.c_str()},
    {"trail", kShownTrail.c_str(), kPooledTrail.c_str()},
};

GameObject* Build(const char* components, bool active) {
  return testing::BuildFromDocument(std::string(R"({"name": "Object", "active": )") + (active ? "true" : "false") +
                                    R"(, "components": [)" + components + "]}");
}

class PooledDrawAllocation : public testing::OffscreenFrameTest, public ::testing::WithParamInterface<PooledCase> {};

TEST_P(PooledDrawAllocation, TheFrameThatFirstShowsOneAllocatesNothing) {
  GameObject* camera =
      testing::BuildFromDocument(R"({"name": "Camera", "position": [0, 0, -6], "components": [{"type": "Camera"}]})");
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(SaveGltf(testing::RigModel(), Dir() + "/Models/Test/shown.glb"), "");
  std::vector<GameObject*> all{Build(GetParam().shown, true)};
  for (int i = 0; i < 4; ++i) all.push_back(Build(GetParam().pooled, false));
  for (GameObject* go : all) ASSERT_NE(go, nullptr);
  // Everything sways sideways in front of the camera, so trails lay points.
  int frames = 0;
  auto frame = [&] {
    const float x = 0.05f * static_cast<float>(frames++ % 20) - 0.5f;
    for (GameObject* go : all) go->transform()->set_position({x, 0, 0});
    Application::Frame();
  };
  // The scene's first two seconds, with nothing of the pool shown: the
  // renderer builds its shader variants one a frame meanwhile.
  for (int i = 0; i < 60; ++i) frame();

  const int64_t before = pomra::bench::Allocations();
  for (size_t i = 1; i < all.size(); ++i) {
    all[i]->SetActive(true);
    frame();
  }
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(pomra::bench::Allocations() - before, 0);
  EXPECT_GT(RenderSystem::Get()->renderer()->Stats().drawCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Pools, PooledDrawAllocation, ::testing::ValuesIn(kPooled),
                         [](const ::testing::TestParamInfo<PooledCase>& param) {
                           std::string n;
                           for (const char* c = param.param.name; *c; ++c) n += *c == ' ' ? '_' : *c;
                           return n;
                         });

}  // namespace
}  // namespace engine
