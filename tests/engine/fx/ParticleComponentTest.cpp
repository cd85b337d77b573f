// The ParticleSystem component: settings from documents, stepping in the
// fixed step, and hits from the collision query reaching both objects.

#include <gtest/gtest.h>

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

namespace engine {
namespace {

// Records the other object of each hit in order. It sits on both the spray and the target, so a
// test can compare what each side was told.
class HitRecorder : public Behaviour {
  ENGINE_COMPONENT(HitRecorder)
 public:
  void OnParticleCollision(GameObject* other) override { hits.push_back(other); }
  std::vector<GameObject*> hits;
};

// Frees another object the moment a particle hits, in the middle of the step.
class DestroyOnHit : public Behaviour {
  ENGINE_COMPONENT(DestroyOnHit)
 public:
  void OnParticleCollision(GameObject*) override {
    if (victim) World::Get().DestroyImmediate(victim);
    // Cleared after the first hit, because many more follow and the pointer no longer leads to a
    // live object.
    victim = nullptr;
  }
  GameObject* victim = nullptr;
};

// Every particle that moves hits `target` at its current position.
class HitEverything : public ParticleCollisionQuery {
 public:
  // Ignores the previous positions, the radius and the layer mask, so hits do not depend on where
  // a test puts its objects. Calls are counted even when no particle is passed in.
  void Collide(const Vector3*, const Vector3* cur, size_t n, float, uint32_t, std::vector<ParticleHit>& out) override {
    for (size_t i = 0; i < n; ++i) out.push_back({i, owner, cur[i], {0, 1, 0}});
    ++calls;
  }
  // The packed id of the object to be hit; tests set it before the first frame.
  uint64_t owner = 0;
  int calls = 0;
};

class ParticleComponentTest : public ::testing::Test {
 protected:
  // HitRecorder is registered because the documents name it as a component type, which has to be
  // known before Build parses them. DestroyOnHit is only added from code.
  void SetUp() override {
    Application::Reset();
    RegisterFxComponents();
    ComponentTypes::Register<HitRecorder>();
    InstallFxSystem();
    FxSystem::Get()->SetCollisionQuery(&query);
  }
  // The query is a member of this fixture, so FxSystem must let go of its pointer before the
  // fixture is destroyed.
  void TearDown() override {
    FxSystem::Get()->SetCollisionQuery(nullptr);
    Application::Reset();
  }

  // A document that fails to parse is recorded as a test failure and gives null. The template is
  // kept in the fixture, so it lives as long as the objects made from it are in use by the test.
  GameObject* Build(const std::string& doc) {
    std::vector<std::string> errors;
    auto t = Template::Parse(doc, "test", &errors);
    EXPECT_NE(t, nullptr) << (errors.empty() ? "" : errors[0]);
    keep.push_back(t);
    return t ? t->Instantiate(nullptr, &errors) : nullptr;
  }

  // Each minimum equals its maximum, so speed, lifetime and rate are the same whether a constant
  // or a random value between the two is taken. Collision messages are switched on because the hit
  // handlers depend on them.
  static constexpr const char* kSpray = R"({"name": "Spray", "components": [
    {"type": "ParticleSystem", "startSpeed": {"constantMin": 4, "constantMax": 4},
     "startLifetime": {"constantMin": 2, "constantMax": 2}, "seed": 7,
     "emission": {"rateOverTime": {"constantMin": 30, "constantMax": 30}}, "simulationSpace": 1,
     "collision": {"enabled": true, "sendCollisionMessages": true}},
    {"type": "HitRecorder"}]})";

  HitEverything query;
  std::vector<std::shared_ptr<Template>> keep;
};

TEST_F(ParticleComponentTest, PlaysOnAwakeAndStepsInTheFixedStep) {
  GameObject* go = Build(kSpray);
  auto* ps = go->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // No frame has run yet, so playing must have begun while the template was instantiated.
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->def().startSpeed.constantMax, 4.0f);
  for (int i = 0; i < 10; ++i) Application::Frame();
  EXPECT_GT(ps->particleCount(), 0u);
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleComponentTest, HitsReachBothObjectsWithTheOtherOne) {
  GameObject* target = World::Get().CreateGameObject("Target");
  auto* targetRec = target->AddComponent<HitRecorder>();
  // Hits carry a plain 64-bit owner, and packing the target's id into it lets the component find
  // the object again.
  query.owner = PackObjectId(target->id());
  GameObject* spray = Build(kSpray);
  auto* sprayRec = spray->GetComponent<HitRecorder>();
  for (int i = 0; i < 5; ++i) Application::Frame();
  // These stop the test before front() is called on an empty vector, which would be undefined.
  ASSERT_FALSE(sprayRec->hits.empty());
  ASSERT_FALSE(targetRec->hits.empty());
  EXPECT_EQ(sprayRec->hits.front(), target);
  EXPECT_EQ(targetRec->hits.front(), spray);
}

TEST_F(ParticleComponentTest, CollisionEventsGiveIntersectionPointsForTheObjectHit) {
  GameObject* target = World::Get().CreateGameObject("Target");
  query.owner = PackObjectId(target->id());
  GameObject* spray = Build(kSpray);
  // Moved before the first frame, so no particle is born at the old position.
  spray->transform()->set_position({3, 0, 0});
  auto* ps = spray->GetComponent<ParticleSystem>();
  std::vector<ParticleCollisionEvent> events;
  // Leaves the loop at the first frame that yields events, since they last for one step only and a
  // further frame could replace them.
  for (int i = 0; i < 5 && events.empty(); ++i) {
    Application::Frame();
    ps->GetCollisionEvents(target, events);
  }
  ASSERT_FALSE(events.empty());
  // The cone shape starts particles within a unit of the system, which moved to x = 3.
  EXPECT_NEAR(events.front().intersection.x, 3.0f, 1.5f);
  GameObject* bystander = World::Get().CreateGameObject("Bystander");
  EXPECT_EQ(ps->GetCollisionEvents(bystander, events), 0u);
}

TEST_F(ParticleComponentTest, SystemFreedByAHitHandlerDuringTheStepIsSkipped) {
  GameObject* target = World::Get().CreateGameObject("Target");
  query.owner = PackObjectId(target->id());
  GameObject* first = Build(kSpray);
  GameObject* second = Build(kSpray);
  // The handler sits on the first spray, so its own hit frees the second while the systems are
  // being stepped. The walk must then pass over the freed one.
  first->AddComponent<DestroyOnHit>()->victim = second;
  for (int i = 0; i < 5; ++i) Application::Frame();
  EXPECT_EQ(World::Get().Find("Spray"), first);
  // The surviving system has to keep its particles and go on after the other is gone.
  EXPECT_GT(first->GetComponent<ParticleSystem>()->particleCount(), 0u);
}

TEST_F(ParticleComponentTest, InactiveSystemNeitherStepsNorCollides) {
  GameObject* target = World::Get().CreateGameObject("Target");
  query.owner = PackObjectId(target->id());
  GameObject* spray = Build(kSpray);
  // Switched off before any frame, so both the call count and the particle count must still be
  // zero below.
  spray->SetActive(false);
  for (int i = 0; i < 5; ++i) Application::Frame();
  EXPECT_EQ(query.calls, 0);
  EXPECT_EQ(spray->GetComponent<ParticleSystem>()->particleCount(), 0u);
  spray->SetActive(true);
  for (int i = 0; i < 5; ++i) Application::Frame();
  // Activating the object again is enough to bring the simulation back; the test never calls Play.
  EXPECT_GT(query.calls, 0);
}

TEST_F(ParticleComponentTest, HierarchyScaleReachesTheSimulation) {
  GameObject* parent = World::Get().CreateGameObject("Parent");
  parent->transform()->set_localScale({2, 2, 2});
  GameObject* spray = Build(kSpray);
  // With false the spray keeps its local scale of 1, which under the parent's 2 gives a world
  // scale of 2 on each axis.
  spray->transform()->SetParent(parent->transform(), false);
  Application::Frame();
  EXPECT_EQ(spray->GetComponent<ParticleSystem>()->simulation().lossyScale(), Vector3(2, 2, 2));
}

TEST_F(ParticleComponentTest, StopWithChildrenReachesSystemsBelow) {
  // Neither system has any settings, so both start playing by default, which the assertion below
  // needs before stopping means anything.
  GameObject* root = Build(R"({"name": "Root", "components": [{"type": "ParticleSystem"}],
    "children": [{"name": "Child", "components": [{"type": "ParticleSystem"}]}]})");
  auto* child = root->transform()->Find("Child")->gameObject()->GetComponent<ParticleSystem>();
  auto* top = root->GetComponent<ParticleSystem>();
  ASSERT_TRUE(child->isPlaying());
  top->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(top->IsAlive());
  // With false only the top system restarts, so the child must stay stopped from the call above.
  top->Play(false);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_TRUE(top->isPlaying());
}

TEST_F(ParticleComponentTest, SameSeedSameParticles) {
  auto run = [this] {
    Application::Reset();
    // Each run begins in a fresh world but uses FxSystem without installing it again, so it has to
    // remain available after Reset. Without a query, collisions cannot alter the paths.
    FxSystem::Get()->SetCollisionQuery(nullptr);
    GameObject* go = Build(kSpray);
    for (int i = 0; i < 20; ++i) Application::Frame();
    std::vector<Vector3> out;
    auto* ps = go->GetComponent<ParticleSystem>();
    for (const Particle& p : ps->simulation().particles()) out.push_back(ps->simulation().WorldPosition(p));
    return out;
  };
  // Both the number and the order of the particles must match, so randomness from anywhere but the
  // fixed seed would show up here.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
