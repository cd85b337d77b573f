// Attackers told by the cards they leave: the enemy behind a shot is the one
// that fired it at the moment of the hit, and a card never passes to another
// object that later takes the same slot.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/player/AttackerCards.h"

namespace pomra {
namespace {

using Kind = AttackerCards::Kind;

// A shot whose firer changes from shot to shot, as pooled bullets' do.
class Shot : public engine::Behaviour {
  ENGINE_COMPONENT(Shot)
 public:
  EnemyBase* owner = nullptr;
  void Awake() override {
    AttackerCards::Leave(this, Kind::EnemyBullet,
                         [](const engine::Behaviour* self) { return static_cast<const Shot*>(self)->owner; });
  }
  void OnDestroy() override { AttackerCards::Remove(this); }
};

EnemyBase* FakeEnemy(int n) { return reinterpret_cast<EnemyBase*>(static_cast<uintptr_t>(0x1000 * n)); }

class AttackerCardsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::Reset(); }
  void TearDown() override { engine::Application::Reset(); }
  static Shot* MakeShot() { return engine::World::Get().CreateGameObject("Shot")->AddComponent<Shot>(); }
};

TEST_F(AttackerCardsTest, AShotNamesWhoeverFiredItLast) {
  Shot* shot = MakeShot();
  shot->owner = FakeEnemy(1);
  EXPECT_EQ(AttackerCards::Read(shot->gameObject()).kind, Kind::EnemyBullet);
  EXPECT_EQ(AttackerCards::Read(shot->gameObject()).enemy, FakeEnemy(1));
  shot->owner = FakeEnemy(2);  // back from the pool, fired by another
  EXPECT_EQ(AttackerCards::Read(shot->gameObject()).enemy, FakeEnemy(2));
}

TEST_F(AttackerCardsTest, ObjectsWithoutACardAndNoObjectAreNobody) {
  engine::GameObject* floor = engine::World::Get().CreateGameObject("Floor");
  EXPECT_EQ(AttackerCards::Read(floor).kind, Kind::None);
  EXPECT_EQ(AttackerCards::Read(nullptr).kind, Kind::None);
  EXPECT_EQ(AttackerCards::Read(nullptr).enemy, nullptr);
}

TEST_F(AttackerCardsTest, ACardGoesWithItsObject) {
  Shot* shot = MakeShot();
  engine::GameObject* go = shot->gameObject();
  const engine::ObjectId old = go->id();
  engine::World::Get().DestroyImmediate(go);
  // Whatever takes the freed slot next is not the shot.
  engine::GameObject* next = nullptr;
  for (int i = 0; i < 64 && (!next || next->id().index != old.index); ++i)
    next = engine::World::Get().CreateGameObject("Next");
  ASSERT_EQ(next->id().index, old.index);
  EXPECT_EQ(AttackerCards::Read(next).kind, Kind::None);
}

}  // namespace
}  // namespace pomra
