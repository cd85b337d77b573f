// Pooled effects are made at scene start and switched on by hits in play:
// from then on, activating one, playing and stopping it with its children,
// emitting and colliding must not touch the heap.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "bench/common/AllocationCounter.h"

namespace engine {
namespace {

class HitCounter : public Behaviour {
  ENGINE_COMPONENT(HitCounter)
 public:
  void OnParticleCollision(GameObject*) override { ++hits; }
  int hits = 0;
};

// Every particle hits `owner` where it is.
class HitAll : public ParticleCollisionQuery {
 public:
  void Collide(const Vector3*, const Vector3* cur, size_t n, float, uint32_t, std::vector<ParticleHit>& out) override {
    for (size_t i = 0; i < n; ++i) out.push_back({i, owner, cur[i], {0, 1, 0}});
  }
  uint64_t owner = 0;
};

struct EffectCase {
  const char* name;
  const char* system;  // the members of both the root's and the child's ParticleSystem
};

const EffectCase kEffects[] = {
    {"burst", R"("looping": false, "duration": 0.5, "startLifetime": {"constantMin": 0.3, "constantMax": 0.6},
      "emission": {"rateOverTime": {"constantMax": 0}, "bursts": [{"minCount": 6, "maxCount": 12}]})"},
    {"repeated bursts", R"("duration": 1, "startLifetime": {"mode": 1, "constantMin": 0.2, "constantMax": 1.5},
      "emission": {"rateOverTime": {"constantMax": 0},
                   "bursts": [{"minCount": 3, "maxCount": 5, "cycles": 0, "interval": 0.1}]})"},
    {"stream", R"("startLifetime": {"constantMax": 1}, "emission": {"rateOverTime": {"constantMax": 40}})"},
    {"colliding stream", R"("startLifetime": {"constantMax": 2}, "startSpeed": {"constantMax": 3},
      "emission": {"rateOverTime": {"constantMax": 30}, "bursts": [{"minCount": 10, "maxCount": 10}]},
      "collision": {"enabled": true, "sendCollisionMessages": true, "lifetimeLoss": 0.1})"},
};

class ParticleAllocationTest : public ::testing::TestWithParam<EffectCase> {
 protected:
  void SetUp() override {
    Application::Reset();
    RegisterFxComponents();
    ComponentTypes::Register<HitCounter>();
    InstallFxSystem();
    FxSystem::Get()->SetCollisionQuery(&query);
  }
  void TearDown() override {
    FxSystem::Get()->SetCollisionQuery(nullptr);
    Application::Reset();
  }

  // An effect with a child system below it, made inactive as a pool makes it.
  GameObject* MakePooled() {
    const std::string ps = std::string(R"({"type": "ParticleSystem", "playOnAwake": false, "seed": 3, )") +
                           GetParam().system + "}";
    const std::string doc = R"({"name": "Effect", "active": false, "components": [)" + ps +
                            R"(, {"type": "HitCounter"}], "children": [{"name": "Sparks", "components": [)" + ps +
                            "]}]}";
    std::vector<std::string> errors;
    effect = Template::Parse(doc, "test", &errors);
    EXPECT_NE(effect, nullptr) << (errors.empty() ? "" : errors[0]);
    GameObject* go = effect ? effect->Instantiate(nullptr, &errors) : nullptr;
    if (go) go->SetActive(false);
    return go;
  }

  HitAll query;
  std::shared_ptr<Template> effect;
};

TEST_P(ParticleAllocationTest, UseInPlayAllocatesNothingAfterSetUp) {
  GameObject* target = World::Get().CreateGameObject("Target");
  auto* targetHits = target->AddComponent<HitCounter>();
  query.owner = PackObjectId(target->id());
  GameObject* warm = MakePooled();
  GameObject* go = MakePooled();
  ASSERT_NE(go, nullptr);
  auto* root = go->GetComponent<ParticleSystem>();
  auto* child = go->transform()->Find("Sparks")->gameObject()->GetComponent<ParticleSystem>();
  // A scene's start: the world's own lists (objects waking, starting) reach
  // their working size as its first objects come to life.
  warm->SetActive(true);
  for (int i = 0; i < 3; ++i) Application::Frame();
  warm->SetActive(false);
  Application::Frame();

  const int64_t before = pomra::bench::Allocations();
  size_t most = 0;
  bool alive = true;
  for (int use = 0; use < 3; ++use) {
    go->SetActive(true);
    root->Play(true);
    for (int i = 0; i < 40; ++i) {
      Application::Frame();
      most = std::max(most, root->particleCount() + child->particleCount());
      if (i == 4) alive = alive && root->IsAlive(true);
    }
    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    root->Clear(true);
    go->SetActive(false);
  }
  EXPECT_EQ(pomra::bench::Allocations() - before, 0);
  EXPECT_TRUE(alive);
  EXPECT_GT(most, 0u);
  if (root->def().collision.sendCollisionMessages) {
    EXPECT_GT(targetHits->hits, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleAllocationTest, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& param) {
                           std::string n;
                           for (const char* c = param.param.name; *c; ++c) n += *c == ' ' ? '_' : *c;
                           return n;
                         });

// The renderer gathers every system's quads into one list each frame: a
// frame with more particles than ever grows it a few times, not once per system.
TEST(ParticleQuadList, GrowsByDoublingAcrossSystems) {
  ParticleSystemDef def;
  def.emission.rateOverTime = 0;
  def.emission.bursts.push_back({});
  def.emission.bursts.back().minCount = def.emission.bursts.back().maxCount = 10;
  std::vector<fx::ParticleSystem> systems(32, fx::ParticleSystem(def));
  for (fx::ParticleSystem& s : systems) {
    s.Play();
    s.Step(0.02f);
  }
  std::vector<FxQuad> quads;
  const int64_t before = pomra::bench::Allocations();
  for (const fx::ParticleSystem& s : systems) s.BuildQuads(quads);
  EXPECT_EQ(quads.size(), 320u);
  EXPECT_LE(pomra::bench::Allocations() - before, 10);
}

}  // namespace
}  // namespace engine
