// The heroine's bullets in flight: pools, directions, arcs, piercing and
// bouncing decay, head shots and walls, against a stage of plain targets.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/TrailRendererComponent.h"
#include "engine/physics/ShapeColliders.h"
#include "game/player/PlayerBulletPool.h"
#include "tests/game/player/WeaponFixture.h"

namespace pomra {
namespace {

using engine::Vector3;
using testing::FakeEnemy;

// Fires single bullets from an emitter without a weapon, so that damage, direction and bounces are
// set directly by each test.
class PlayerBulletTest : public testing::WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // Bullets and break effects come from these pools, so a missing one ends the set-up here and
    // the test body does not run.
    ASSERT_NE(PlayerBulletPool::Instance(), nullptr);
    ASSERT_NE(PlayerBulletBreakEffectPool::Instance(), nullptr);
    emitter = engine::World::Get().CreateGameObject("Emitter")->transform();
  }

  // Takes a bullet from the pool and sets its type and parameters before Fire() sends it off. The
  // one headshot argument fills two neighbouring flags of SetParam(), and the last argument, the
  // homing target, is left null. An empty pool fails the test and gives null.
  PlayerBullet* Shoot(int damage, Bullet::Direction dir, int bounceEnemy = 0, int bounceWall = 0,
                      bool headshot = false, bool piercing = false) {
    PlayerBullet* b = PlayerBulletPool::Pop();
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    b->SetBulletType(Bullet::BulletType::Normal);
    b->SetParam(damage, dir, ElementTypes(elems), bounceEnemy, bounceWall, headshot, headshot, piercing, nullptr,
                nullptr);
    b->Fire(emitter);
    return b;
  }

  // Lists the damage in the order the hits came, so one comparison checks both the number of hits
  // and their values.
  static std::vector<int> Damages(const FakeEnemy* e) {
    std::vector<int> out;
    for (const auto& h : e->hits) out.push_back(h.damage);
    return out;
  }

  engine::Transform* emitter = nullptr;
  // Read by each Shoot(), so a test changes the elements here before it fires.
  std::array<ElementType, 4> elems{};
};

// The loop ends only because Pop() gives null once the stock is used up; a pool that grew on
// demand would never let it finish.
TEST_F(PlayerBulletTest, PoolsHoldAFixedStock) {
  EXPECT_EQ(PlayerBulletPool::Instance()->generateCount(), 50);
  EXPECT_EQ(PlayerBulletBreakEffectPool::Instance()->generateCount(), 50);
  std::vector<PlayerBullet*> taken;
  while (PlayerBullet* b = PlayerBulletPool::Pop()) taken.push_back(b);
  EXPECT_EQ(taken.size(), 50u) << "an empty pool lends nothing and makes nothing";
}

// Turning the emitter by 90 degrees tells its own frame from the world's, since a bullet that
// ignored the emitter would leave along +z. The diagonals are two parts sideways to three forward:
// atan(2 / 3) = 33.69 degrees. The speed is 30 in each direction.
TEST_F(PlayerBulletTest, DirectionsLeaveInTheEmittersFrame) {
  emitter->set_eulerAngles({0, 90, 0});  // forward is world +x
  struct Case {
    Bullet::Direction dir;
    float degreesFromForward;
  };
  for (const Case& c : {Case{Bullet::Direction::Forward, 0}, Case{Bullet::Direction::ForwardLeft, -33.69f},
                        Case{Bullet::Direction::ForwardRight, 33.69f}, Case{Bullet::Direction::Right, 90},
                        Case{Bullet::Direction::Back, 180}}) {
    PlayerBullet* b = Shoot(100, c.dir);
    Vector3 v = b->Velocity();
    EXPECT_NEAR(v.magnitude(), 30.0f, 1e-3f);
    float angle = std::atan2(-v.z, v.x) * 180.0f / 3.14159265f;  // clockwise from +x, seen from above
    EXPECT_NEAR(std::fabs(angle), std::fabs(c.degreesFromForward), 0.01f) << static_cast<int>(c.dir);
    EXPECT_NEAR(b->transform()->position().y, Bullet::POS_Y, 1e-5f);
    PlayerBulletPool::Push(b);
  }
}

TEST_F(PlayerBulletTest, LeavingTheSquareReturnsWithoutEffect) {
  PlayerBullet* b = Shoot(100, Bullet::Direction::Forward);
  // The limit of 200 steps keeps a bullet that never ends from hanging the test.
  for (int i = 0; i < 200 && b->IsAlive(); ++i) Steps(1);
  EXPECT_FALSE(b->IsAlive());
  EXPECT_GT(b->transform()->position().z, 0) << "it flew";
  // The count is what rests in the pool, so 50 means that the bullet has been given back. Its
  // transform can still be read, because a returned bullet is kept, not destroyed.
  EXPECT_EQ(PlayerBulletPool::Instance()->generateCount(), 50);
  EXPECT_EQ(PlayerBulletBreakEffectPool::Instance()->generateCount(), 50) << "no break effect";
}

TEST_F(PlayerBulletTest, ParabolaHeights) {
  struct Case {
    float t, T, height;
  };
  for (const Case& c : {Case{0, 1, 0.1f}, Case{0.5f, 1, 1.1f}, Case{1, 1, 0.1f}, Case{1, 2, 2.1f}, Case{0, 2, 1.1f}})
    EXPECT_NEAR(Bullet::ParabolaHeight(c.t, c.T), c.height, 1e-5f) << c.t << " of " << c.T;

  // A flight of 1 s hits only from 0.9 s on and lands at 1.1 s.
  PlayerBullet* b = PlayerBulletPool::Pop();
  b->SetBulletType(Bullet::BulletType::Parabola);
  EXPECT_EQ(b->gameObject()->layer(), Layer::SKY_BULLET);
  b->SetDeleteTime(1.0f);
  b->SetParam(100, Bullet::Direction::Forward, ElementTypes(elems), 0, 0, false, false, false, nullptr, nullptr);
  b->Fire(emitter, {0, 0, 10});
  float highest = 0;
  // The time limit ends the loop if the bullet never lands. The height is read only while the
  // bullet is alive, so its place after landing cannot count as the highest point.
  while (b->IsAlive() && b->Timer() < 2) {
    Steps(1);
    if (b->IsAlive()) highest = std::max(highest, b->transform()->position().y);
  }
  EXPECT_FALSE(b->IsAlive());
  EXPECT_NEAR(highest, 1.1f, 0.01f);
  // The small margin allows for rounding in a timer summed from many frame steps.
  EXPECT_GE(b->Timer(), 1.1f - 1e-4f);
  EXPECT_LT(b->Timer(), 1.2f);
}

// The full damage goes to the first enemy, and each one passed takes 30% off for the next: 100,
// 70, 49. A single entry per enemy also shows that passing through a body does not hit it twice.
TEST_F(PlayerBulletTest, PiercingDecaysPerEnemy) {
  FakeEnemy* a = stage.AddEnemy({0, 0.6f, 3});
  FakeEnemy* b = stage.AddEnemy({0, 0.6f, 6});
  FakeEnemy* c = stage.AddEnemy({0, 0.6f, 9});
  Shoot(100, Bullet::Direction::Forward, 0, 0, false, true);
  Steps(30);
  EXPECT_EQ(Damages(a), std::vector<int>{100});
  EXPECT_EQ(Damages(b), std::vector<int>{70});
  EXPECT_EQ(Damages(c), std::vector<int>{49});
}

// The enemies stand on a diagonal with equal gaps, so from the second one the first is as near as
// the third. The bullet still goes on and does not turn back to the one it came from. Each bounce
// keeps 65%, fractions dropped: 100, 65, then 42 from 42.25. A level of 3 still gives two bounces.
TEST_F(PlayerBulletTest, EnemyBouncesStopAfterTwo) {
  FakeEnemy* first = stage.AddEnemy({0, 0.6f, 4});
  FakeEnemy* second = stage.AddEnemy({2, 0.6f, 6});
  FakeEnemy* third = stage.AddEnemy({4, 0.6f, 8});
  FakeEnemy* fourth = stage.AddEnemy({6, 0.6f, 10});
  PlayerBullet* bullet = Shoot(100, Bullet::Direction::Forward, 3);
  Steps(60);
  EXPECT_EQ(Damages(first), std::vector<int>{100});
  EXPECT_EQ(Damages(second), std::vector<int>{65});
  EXPECT_EQ(Damages(third), std::vector<int>{42});
  EXPECT_TRUE(fourth->hits.empty()) << "the level beyond 1 adds no bounces";
  EXPECT_FALSE(bullet->IsAlive());
}

// The bullet has a bounce left but no other enemy to go to, and it neither flies on nor hits the
// same enemy again. The effect pool at 49 shows one break effect lent out.
TEST_F(PlayerBulletTest, ABounceWithNobodyLeftEndsAtTheFirstHit) {
  FakeEnemy* only = stage.AddEnemy({0, 0.6f, 4});
  PlayerBullet* bullet = Shoot(100, Bullet::Direction::Forward, 1);
  Steps(20);
  EXPECT_EQ(Damages(only), std::vector<int>{100});
  EXPECT_FALSE(bullet->IsAlive());
  EXPECT_EQ(PlayerBulletBreakEffectPool::Instance()->generateCount(), 49) << "ended with its break effect";
}

// Against an ordinary enemy the head shot replaces the damage of 100 with HEAD_SHOT_DAMAGE. A boss
// takes the normal 100, and the bullet is no longer marked as a head shot afterwards.
TEST_F(PlayerBulletTest, HeadShotsKillOrdinaryEnemiesOnly) {
  FakeEnemy* ordinary = stage.AddEnemy({0, 0.6f, 4});
  Shoot(100, Bullet::Direction::Forward, 0, 0, true);
  Steps(20);
  FakeEnemy* boss = stage.AddEnemy({0, 0.6f, 4});
  boss->boss = true;
  // The boss stands on the same spot, so the first enemy is switched off to leave the second shot
  // a single target. Its recorded hits can still be read below.
  ordinary->gameObject()->SetActive(false);
  PlayerBullet* b = Shoot(100, Bullet::Direction::Forward, 0, 0, true);
  Steps(20);
  EXPECT_EQ(Damages(ordinary), std::vector<int>{PlayerBullet::HEAD_SHOT_DAMAGE});
  EXPECT_EQ(Damages(boss), std::vector<int>{100});
  EXPECT_FALSE(b->IsHeadShot());
  // Stops here if there was no hit, since hits[0] of an empty list would be undefined.
  ASSERT_FALSE(ordinary->hits.empty());
  EXPECT_TRUE(ordinary->hits[0].critical) << "a head shot is flagged critical";
}

// The wall at z = 4 stands between the emitter and the enemy at z = 6. The bullet ends there,
// because it was fired with no wall bounces.
TEST_F(PlayerBulletTest, AWallBetweenStopsTheHit) {
  FakeEnemy* behind = stage.AddEnemy({0, 0.6f, 6});
  engine::GameObject* wall = engine::World::Get().CreateGameObject("Wall");
  wall->set_tag(Tags::WALL);
  wall->set_layer(Layer::WALL);
  wall->transform()->set_position({0, 0.5f, 4});
  wall->AddComponent<engine::BoxCollider>()->set_size({4, 2, 0.2f});
  PlayerBullet* b = Shoot(100, Bullet::Direction::Forward);
  Steps(20);
  EXPECT_TRUE(behind->hits.empty());
  EXPECT_FALSE(b->IsAlive());
}

// The walls face each other at x = 6 and x = -6, so a shot to the right meets them in turn. With
// two bounces allowed it turns at the right wall, then at the left, and ends when it reaches the
// right one again.
TEST_F(PlayerBulletTest, WallBouncesUpToTheLevel) {
  auto wall = [](Vector3 p, Vector3 size) {
    engine::GameObject* w = engine::World::Get().CreateGameObject("Wall");
    w->set_tag(Tags::WALL);
    w->set_layer(Layer::WALL);
    w->transform()->set_position(p);
    w->AddComponent<engine::BoxCollider>()->set_size(size);
  };
  wall({6, 0.5f, 0}, {0.4f, 2, 40});
  wall({-6, 0.5f, 0}, {0.4f, 2, 40});
  PlayerBullet* b = Shoot(100, Bullet::Direction::Right, 0, 2);
  int most = 0;
  for (int i = 0; i < 200 && b->IsAlive(); ++i) {
    Steps(1);
    // The highest count is gathered during the flight, so the check does not rest on what the
    // counter reads once the bullet has ended.
    most = std::max(most, b->BounceWallCount());
  }
  EXPECT_EQ(most, 2);
  EXPECT_FALSE(b->IsAlive()) << "the third wall ends it";
  // A bullet that had slipped through a wall would be found farther out than this.
  EXPECT_LT(std::fabs(b->transform()->position().x), 6.5f);
}

// The enemy stands 6 to the side and 3 ahead, well off the straight line of fire, so only a bullet
// that turns can reach it. The second half repeats the shot without homing at an enemy on the same
// spot.
TEST_F(PlayerBulletTest, HomingBulletsTurnToTheirTarget) {
  FakeEnemy* aside = stage.AddEnemy({6, 0.6f, 3});
  PlayerBullet* b = PlayerBulletPool::Pop();
  b->SetBulletType(Bullet::BulletType::Homing);
  b->SetParam(100, Bullet::Direction::Forward, ElementTypes(elems), 0, 0, false, false, false, nullptr,
              aside->transform());
  b->Fire(emitter);
  Steps(30);
  EXPECT_EQ(Damages(aside), std::vector<int>{100}) << "fired forward, it curved onto the enemy to the right";

  // Without a target the same shot flies on straight past it.
  FakeEnemy* other = stage.AddEnemy({6, 0.6f, 3});
  aside->gameObject()->SetActive(false);
  Shoot(100, Bullet::Direction::Forward);
  Steps(30);
  EXPECT_TRUE(other->hits.empty());
}

// At a phone's size a shot is a few pixels: each element's trail has its own
// colour and is wider than a plain shot's, and the hit sphere never changes.
TEST_F(PlayerBulletTest, EachElementsShotDrawsItsOwnTrailOverTheSameHitSphere) {
  // Fires one bullet with the given element in the first slot and reads its looks at once, without
  // a step. The null checks are needed because EXPECT lets the code run on, and ASSERT cannot be
  // used in a lambda that returns a value.
  auto look = [&](ElementType e) {
    elems = {e, ElementType::None, ElementType::None, ElementType::None};
    PlayerBullet* b = Shoot(100, Bullet::Direction::Forward);
    EXPECT_NE(b, nullptr);
    const engine::TrailRenderer* trail = b ? b->Trail() : nullptr;
    EXPECT_NE(trail, nullptr);
    auto* sphere = b ? b->gameObject()->GetComponent<engine::SphereCollider>() : nullptr;
    EXPECT_NE(sphere, nullptr);
    struct Look {
      engine::Color colour;
      float width = 0, radius = 0;
    } l;
    if (trail) l.colour = trail->material().color, l.width = trail->startWidth();
    if (sphere) l.radius = sphere->radius();
    return l;
  };
  const auto plain = look(ElementType::None);
  // Each new colour joins this list, so every element is compared with the plain shot and with all
  // the elements before it, not just with one of them.
  std::vector<engine::Color> seen = {plain.colour};
  for (ElementType e : {ElementType::Fire, ElementType::Ice, ElementType::Thunder, ElementType::Air}) {
    SCOPED_TRACE(static_cast<int>(e));
    const auto shot = look(e);
    EXPECT_GT(shot.width, plain.width);
    EXPECT_EQ(shot.radius, plain.radius);
    for (const engine::Color& other : seen) EXPECT_NE(shot.colour, other);
    seen.push_back(shot.colour);
  }
  // A bullet lent again as a plain shot is plain again.
  const auto again = look(ElementType::None);
  EXPECT_EQ(again.colour, plain.colour);
  EXPECT_EQ(again.width, plain.width);
}

// The range bonus is a percentage that starts beyond a distance of 5 and grows evenly to its full
// value at 10. With a value of 50, 7.5 is half way and adds 25, while 30 adds no more than 10
// does. The decays are chained as in flight, with fractions dropped at each step.
TEST(PlayerBulletRules, DamageRules) {
  struct Range {
    int damage;
    float distance;
    int value, expected;
  };
  for (const Range& r : {Range{100, 4.9f, 50, 100}, Range{100, 5, 50, 100}, Range{100, 7.5f, 50, 125},
                         Range{100, 10, 50, 150}, Range{100, 30, 50, 150}})
    EXPECT_EQ(PlayerBullet::RangeBonus(r.damage, r.distance, r.value), r.expected) << r.distance;
  EXPECT_EQ(PlayerBullet::DecayPierce(PlayerBullet::DecayPierce(100)), 49);
  EXPECT_EQ(PlayerBullet::DecayBounce(PlayerBullet::DecayBounce(100)), 42);
}

// Picks the one element that stands for a bullet's whole set. All four together give Max. Ice
// before Fire gives Fire, so the first slot does not decide. Four slots of None give None, but an
// empty list gives Max, so the two must not be used for each other.
TEST(PlayerBulletRules, VisualKeys) {
  using E = ElementType;
  struct Case {
    std::vector<E> elems;
    E key;
  };
  for (const Case& c : {Case{{E::Fire, E::Ice, E::Thunder, E::Air}, E::Max}, Case{{E::Ice, E::Fire, E::None, E::None}, E::Fire},
                        Case{{E::None, E::None, E::None, E::None}, E::None}, Case{{}, E::Max}})
    EXPECT_EQ(PlayerBullet::VisualKey(c.elems), c.key) << c.elems.size();
}

}  // namespace
}  // namespace pomra
