// How far the pilot thinks a body reaches, judged from how big it is drawn,
// against how far the shipped kinds' strikes really land: a big body's
// blow must not catch her where the pilot thought herself safe.

#include "game/autopilot/StagePilotBodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/ShapeColliders.h"
#include "game/enemy/EnemyAttackCollider.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace pomra {
namespace {

constexpr float HEROINE_RADIUS = 0.3f;  // her body, which the blow has to touch

struct ReachCase {
  const char* kind;
};

class BodyReach : public testing::EnemyTest, public ::testing::WithParamInterface<ReachCase> {};

// The farthest a strike volume of the body reaches ahead of it, on the floor.
float StrikeReach(engine::GameObject* body) {
  std::vector<EnemyAttackCollider*> strikes;
  body->GetComponentsInChildren(strikes, true);
  float reach = 0;
  const engine::Vector3 at = body->transform()->position();
  for (const EnemyAttackCollider* s : strikes) {
    const auto* sphere = s->gameObject()->GetComponent<engine::SphereCollider>();
    if (!sphere) continue;
    const engine::Vector3 c = s->transform()->position();
    const float r = sphere->radius() * s->transform()->lossyScale().x;
    reach = std::fmax(reach, std::hypot(c.x - at.x, c.z - at.z) + r);
  }
  return reach;
}

TEST_P(BodyReach, TheWindUpDiscCoversTheStrikeWithoutDwarfingIt) {
  auto tmpl = engine::Resources::Load<engine::Template>(std::string("Prefabs/Enemy/") + GetParam().kind);
  ASSERT_TRUE(tmpl);
  engine::GameObject* body = tmpl->Instantiate(engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
  ASSERT_NE(body, nullptr);
  const float strike = StrikeReach(body) + HEROINE_RADIUS;
  ASSERT_GT(strike, HEROINE_RADIUS) << "no strike volume";

  const PilotBodyLook look = LookOf(body);
  EXPECT_NE(look.pose, nullptr);
  const engine::Vector3 ahead = body->transform()->forward();
  const PilotThreat t = BodyThreat(body->transform()->position(), {}, ahead, look.height, true);
  // Where the blow's edge lands, straight ahead of the body.
  const engine::Vector3 edge = ahead * strike;
  const float fromCentre = std::hypot(edge.x - t.position.x, edge.z - t.position.z);
  EXPECT_LE(fromCentre, t.radius) << "drawn " << look.height << " m tall, strike " << strike;
  // Not so wide that she gives up shooting range for nothing.
  EXPECT_LT(t.radius, strike + 1.0f) << "drawn " << look.height << " m tall";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BodyReach,
                         ::testing::Values(ReachCase{"EnemySoldier"}, ReachCase{"EnemySoldierBoss"},
                                           ReachCase{"EnemyCreep"}, ReachCase{"EnemyHorror"}),
                         [](const ::testing::TestParamInfo<ReachCase>& p) { return std::string(p.param.kind); });

TEST(BodyThreatShape, AWindUpWidensAndMovesTheDangerAheadAndASoldierSizedBodyKeepsItsOldReach) {
  const engine::Vector3 at{1, 0, 2};
  const engine::Vector3 facing{0, 0, -1};
  const PilotThreat standing = BodyThreat(at, {0.5f, 0, 0}, facing, 1.0f, false);
  EXPECT_FLOAT_EQ(standing.radius, PilotBodyReach::RADIUS);
  EXPECT_FLOAT_EQ(standing.keepAway, PilotBodyReach::KEEP_AWAY);
  EXPECT_FLOAT_EQ(standing.position.x, at.x);
  EXPECT_FLOAT_EQ(standing.position.z, at.z);
  EXPECT_FLOAT_EQ(standing.velocity.x, 0.5f);

  const PilotThreat swinging = BodyThreat(at, {}, facing, 1.0f, true);
  EXPECT_FLOAT_EQ(swinging.radius, standing.radius);
  EXPECT_FLOAT_EQ(swinging.position.x, at.x);
  EXPECT_LT(swinging.position.z, at.z);  // towards where it faces

  // Twice as tall: the same touch, twice the swing.
  const float tall = 2.0f * PilotBodyReach::STANDARD_HEIGHT;
  EXPECT_FLOAT_EQ(BodyThreat(at, {}, facing, tall, false).radius, PilotBodyReach::RADIUS);
  EXPECT_FLOAT_EQ(BodyThreat(at, {}, facing, tall, true).radius, 2.0f * PilotBodyReach::RADIUS);
}

}  // namespace
}  // namespace pomra
