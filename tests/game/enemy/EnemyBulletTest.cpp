// Enemy bullets from their pool: what each kind of contact does to them, the
// shell that turns them back on their owner, and the end of a shot that
// touches nothing.

#include "game/enemy/EnemyBullet.h"
#include "game/enemy/EnemyBulletOwned.h"
#include "game/enemy/EnemyBulletPool.h"
#include "game/stage/StageController.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace pomra::testing {
namespace {

class EnemyBulletTest : public EnemyTest {
 protected:
  EnemyBullet* Shot(EnemyBase* owner, engine::Vector3 dir = {0, 0, -1}) {
    EnemyBullet* b = owner->FireBullet();
    if (!b) return nullptr;
    b->SetParam(40, Bullet::Direction::Forward, std::nullopt, 0, 0, false, false, false, nullptr, nullptr);
    b->SetSpeed(5);
    b->Fire(owner->transform(), dir);
    return b;
  }
  // The stage as far as bullets see it: only its slow-down rate. Kept
  // disabled so that it does not start a run.
  void StageWithBulletRate(float rate) {
    auto* stage = engine::World::Get().CreateGameObject("StageController")->AddComponent<StageController>();
    stage->set_enabled(false);
    stage->EnemyBulletSpeedRate = rate;
  }
  engine::GameObject* Tagged(const std::string& tag) {
    auto* go = engine::World::Get().CreateGameObject(tag);
    go->set_tag(tag);
    return go;
  }
};

TEST_F(EnemyBulletTest, EachContactFliesOnBreaksOrEndsAtOnce) {
  MakePlayer({0, 0, -20});
  EnemyBase* owner = MakeBaseEnemy({0, 0, 0}, 100000);
  owner->MAX_HP = 1000;
  ASSERT_NE(EnemyBulletPool::Instance(), nullptr);
  enum class Outcome { FliesOn, Breaks, EndsAtOnce };
  struct Case {
    const char* tag;
    Outcome outcome;
    int ownerDamage;
  } cases[] = {
      {"Enemy", Outcome::FliesOn, 0},         {"Gimmick", Outcome::FliesOn, 0},
      {"EnemyBullet", Outcome::FliesOn, 0},   {"PlayerBullet", Outcome::FliesOn, 0},
      {"Funnel", Outcome::FliesOn, 0},        {"Shield", Outcome::Breaks, 0},
      {"Wall", Outcome::Breaks, 0},           {"Untagged", Outcome::Breaks, 0},
      {"Player", Outcome::EndsAtOnce, 0},     {"PlayerParticleCollider", Outcome::EndsAtOnce, 0},
      {"AltimateShield", Outcome::Breaks, 40},
  };
  for (const Case& c : cases) {
    EnemyBullet* b = Shot(owner);
    ASSERT_NE(b, nullptr) << c.tag;
    const int hp = owner->CurrentHp();
    b->OnHit(Tagged(c.tag));
    EXPECT_EQ(hp - owner->CurrentHp(), c.ownerDamage) << c.tag;
    switch (c.outcome) {
      case Outcome::FliesOn:
        EXPECT_TRUE(b->IsAlive()) << c.tag;
        EXPECT_TRUE(b->gameObject()->activeSelf()) << c.tag;
        b->OnHit(nullptr);  // ends it for the next case
        Seconds(0.3f);
        break;
      case Outcome::Breaks:
        EXPECT_FALSE(b->IsAlive()) << c.tag;
        EXPECT_TRUE(b->IsBreaking()) << c.tag;
        EXPECT_TRUE(b->gameObject()->activeSelf()) << c.tag << " shows its break effect";
        Seconds(0.3f);
        EXPECT_FALSE(b->gameObject()->activeSelf()) << c.tag << " back in the pool after 0.2 s";
        break;
      case Outcome::EndsAtOnce:
        EXPECT_FALSE(b->IsAlive()) << c.tag;
        EXPECT_FALSE(b->IsBreaking()) << c.tag;
        EXPECT_FALSE(b->gameObject()->activeSelf()) << c.tag;
        break;
    }
  }
  EXPECT_EQ(EnemyBulletPool::Instance()->generateCount(), 100) << "every bullet came back";
}

TEST_F(EnemyBulletTest, ReflectionNeedsALivingOwner) {
  MakePlayer({0, 0, -20});
  EnemyBase* owner = MakeBaseEnemy({0, 0, 0}, 100000);
  EnemyBullet* b = Shot(owner);
  ASSERT_NE(b, nullptr);
  engine::World::Get().Destroy(owner->gameObject());
  Frames(1);
  b->OnHit(Tagged("AltimateShield"));
  EXPECT_TRUE(b->IsBreaking());
}

TEST_F(EnemyBulletTest, StraightShotTouchingNothingEndsAfterItsAliveTime) {
  MakePlayer({0, 0, -50});
  EnemyBase* owner = MakeBaseEnemy({0, 0, 0}, 100000);
  EnemyBullet* b = Shot(owner, {1, 0, 0});
  ASSERT_NE(b, nullptr);
  b->SetAliveTimer(0.5f);
  Seconds(0.4f);
  EXPECT_TRUE(b->IsAlive());
  // The owner faces -z after its set-up, so its right is world -x.
  EXPECT_NEAR(b->transform()->position().x, -(5 * 0.4f + 0.3f), 0.15f) << "5 units/s from 0.3 out";
  Seconds(0.2f);
  EXPECT_FALSE(b->IsAlive());
  EXPECT_FALSE(b->IsBreaking()) << "no break effect";
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(EnemyBulletTest, AnEmptyPoolSkipsTheShot) {
  MakePlayer({0, 0, -50});
  EnemyBase* owner = MakeBaseEnemy({0, 0, 0}, 100000);
  int fired = 0;
  for (int i = 0; i < 120; ++i) fired += Shot(owner, {1, 0, 0}) != nullptr;
  EXPECT_EQ(fired, 100);
}

// Her SlowBullet skill sets the stage's rate: shots fly slower by it and
// arcs take longer in proportion, once however often a bullet is reused.
TEST_F(EnemyBulletTest, SlowBulletRateSlowsShotsAndStretchesArcsOnce) {
  constexpr float kTemplateSpeed = 6;  // the bullet template's _speed
  struct Case {
    bool stage;
    float rate;
    float speed;    // units/s of a shot fired at 10
    float arcTime;  // seconds of an arc given 1
  } cases[] = {{false, 0, 10, 1}, {true, 1, 10, 1}, {true, 0.5f, 5, 2}, {true, 0.25f, 2.5f, 4}};
  for (const Case& c : cases) {
    engine::Application::Reset();
    UpdateManager::Instance();
    if (c.stage) StageWithBulletRate(c.rate);
    MakePlayer({0, 0, -50});
    EnemyBase* owner = MakeBaseEnemy({0, 0, 0}, 100000);
    // Every bullet of the pool taken and ended more than once: the rate
    // applies once, not once per reuse.
    engine::GameObject* heroine = Tagged("Player");
    for (int i = 0; i < 150; ++i) {
      EnemyBullet* b = owner->FireBullet();
      ASSERT_NE(b, nullptr);
      EXPECT_NEAR(b->Speed(), kTemplateSpeed * c.speed / 10, 1e-4f) << c.rate << " as the pool gives it";
      b->SetParam(40, Bullet::Direction::Forward, std::nullopt, 0, 0, false, false, false, nullptr, nullptr);
      b->SetSpeed(10);
      b->Fire(owner->transform(), engine::Vector3{1, 0, 0});
      EXPECT_NEAR(b->Velocity().magnitude(), c.speed, 1e-4f) << c.rate;
      b->OnHit(heroine);
      if (HasFailure()) return;
    }
    EnemyBullet* arc = owner->FireBullet();
    ASSERT_NE(arc, nullptr);
    arc->SetBulletType(Bullet::BulletType::Parabola);
    arc->SetParam(40, Bullet::Direction::Forward, std::nullopt, 0, 0, false, false, false, nullptr, nullptr);
    arc->SetDeleteTime(1.0f);
    EXPECT_NEAR(arc->DeleteTime(), c.arcTime, 1e-4f) << c.rate;
    arc->Fire(owner->transform(), engine::Vector3{4, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(arc->transform()->position().x, 4 * 0.5f / c.arcTime, 0.15f) << c.rate << " a slower arc covers less";
    Seconds(c.arcTime - 0.5f - 2.0f / 30);
    EXPECT_TRUE(arc->IsAlive()) << c.rate;
    Seconds(0.2f);
    EXPECT_FALSE(arc->IsAlive()) << c.rate << " lands and ends 0.1 s after its time";
  }
}

// A homing shot that its enemy owns steers at the slowed speed, like every
// other shot.
TEST_F(EnemyBulletTest, OwnedHomingShotSteersAtTheSlowedSpeed) {
  StageWithBulletRate(0.5f);
  SpyPlayer* player = MakePlayer({0, 0, -6});
  EnemyBase* owner = MakeBaseEnemy({0, 0, 0}, 100000);
  auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/Enemy/Bullet/EnemyBulletHoming");
  ASSERT_TRUE(tmpl);
  auto* homing = tmpl->Instantiate(owner->transform())->GetComponent<EnemyBulletHoming>();
  ASSERT_NE(homing, nullptr);
  homing->Init();
  homing->SetOwner(owner);
  homing->SetBulletType(Bullet::BulletType::Homing);
  homing->SetParam(40, Bullet::Direction::Forward, std::nullopt, 0, 0, false, false, false, nullptr,
                   player->transform());
  homing->SetSpeed(4);
  homing->Fire(owner->transform(), engine::Vector3{1, 0, 0});
  homing->RegisterUpdateManager();
  Frames(3);
  ASSERT_TRUE(homing->IsAlive());
  EXPECT_NEAR(homing->Velocity().magnitude(), 2.0f, 1e-3f);
  EXPECT_LT(homing->Velocity().z, 0) << "turned toward her";
}

}  // namespace
}  // namespace pomra::testing
