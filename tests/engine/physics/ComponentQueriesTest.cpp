// Queries in terms of components: the object hit, masks and triggers.

#include "ComponentScene.h"

namespace engine {
namespace {

using namespace physics_test;

// Along +x from the origin a ray meets the trigger at 2.5 to 3.5 and then the solid wall at 5.5 to
// 6.5. Which one is reported therefore shows what the mask and trigger mode let through.
class QueryComponentTest : public PhysicsComponentTest {
 protected:
  void SetUp() override {
    PhysicsComponentTest::SetUp();
    near = Make("NearTrigger", {3, 0, 0});
    near->set_layer(9);
    AddBox(near, {1, 1, 1}, true);
    far = Make("FarWall", {6, 0, 0});
    far->set_layer(11);
    far->set_tag("Wall");
    AddBox(far, {1, 1, 1});
  }
  GameObject* near = nullptr;
  GameObject* far = nullptr;
};

struct RayCase {
  const char* name;
  uint32_t mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // null: no hit
};

// The mask 7680 is 512 + 1024 + 2048 + 4096, bits 9 to 12. It admits both objects, so the nearer
// trigger wins.
TEST_F(QueryComponentTest, RaycastReturnsTheObjectWithinMaskAndTriggerRules) {
  const RayCase cases[] = {
      {"triggers count", kAllLayers, QueryTriggerInteraction::Collide, "NearTrigger"},
      {"triggers skipped", kAllLayers, QueryTriggerInteraction::Ignore, "FarWall"},
      {"global default includes triggers", kAllLayers, QueryTriggerInteraction::UseGlobal, "NearTrigger"},
      {"mask leaves out the trigger", LayerBit(11), QueryTriggerInteraction::Collide, "FarWall"},
      {"mask of neither", LayerBit(12), QueryTriggerInteraction::Collide, nullptr},
      {"mask 7680 (9..12)", 7680u, QueryTriggerInteraction::Collide, "NearTrigger"},
  };
  for (const RayCase& c : cases) {
    auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, c.mask, c.triggers);
    // A null expected name means a miss; the loop goes on before anything reads the empty hit.
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.name;
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->gameObject->name(), c.expected) << c.name;
    EXPECT_EQ(hit->transform, hit->gameObject->transform()) << c.name;
    EXPECT_EQ(hit->collider->gameObject(), hit->gameObject) << c.name;
  }
}

TEST_F(QueryComponentTest, RaycastReportsPointDistanceAndTag) {
  // The direction has length 2 on purpose: distance must still come out in world units, 6 - 0.5 =
  // 5.5, not in multiples of the direction.
  auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100, LayerBit(11));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  EXPECT_TRUE(hit->gameObject->CompareTag("Wall"));
  // A reach of 5.0 ends half a unit short of the wall's face.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 5.0f, LayerBit(11)));
}

TEST_F(QueryComponentTest, InactiveObjectsAreNotHit) {
  // No frame runs before the ray, so deactivation has to take effect at once.
  near->SetActive(false);
  auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, far);
}

TEST_F(QueryComponentTest, RaycastAllOverlapAndSphereCast) {
  auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject, near);
  EXPECT_EQ(all[1].gameObject, far);

  // The sphere spans x 3.3 to 5.7, reaching 0.2 into each box. Ignoring triggers leaves just the
  // wall.
  auto overlap = Physics::OverlapSphere({4.5f, 0, 0}, 1.2f);
  ASSERT_EQ(overlap.size(), 2u);
  EXPECT_EQ(overlap[0]->gameObject(), near);
  EXPECT_EQ(Physics::OverlapSphere({4.5f, 0, 0}, 1.2f, kAllLayers, QueryTriggerInteraction::Ignore).size(), 1u);

  auto swept = Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(swept);
  EXPECT_EQ(swept->gameObject, far);
  // The wall's face at 5.5 less the cast radius 0.5 gives 5.0.
  EXPECT_NEAR(swept->distance, 5.0f, 1e-2f);  // the centre stops half a radius before the face
}

TEST_F(PhysicsComponentTest, ColliderOnABadLayerJoinsOnceTheLayerIsFixed) {
  GameObject* go = Make("Stray", {0, 0, 3});
  // Layer masks are 32 bits wide, so layer 40 has no bit in them.
  go->set_layer(40);
  AddBox(go, {1, 1, 1});  // refused by the world, with an error naming it
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  go->set_layer(5);
  // The refused collider is taken up again during a frame, not inside set_layer as far as this
  // test relies on it.
  Frames(1);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsComponentTest, MeshColliderStandsOnceGivenItsTriangles) {
  GameObject* floor = Make("Floor", {0, 0, 0});
  auto* mesh = floor->AddComponent<MeshCollider>();
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::down(), 5));
  auto tris = std::make_shared<TriangleMesh>();
  tris->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Two triangles share the diagonal from corner 0 to corner 2. The ray at x = z = 0 lands right
  // on that edge, so a gap between them would show up as a miss.
  tris->indices = {0, 1, 2, 0, 2, 3};
  // The collider must be hittable as soon as it has its mesh; no frame runs before the next ray.
  mesh->SetMesh(tris);
  auto hit = Physics::Raycast({0, 1, 0}, Vector3::down(), 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, floor);
  EXPECT_NEAR(hit->distance, 1.0f, 1e-4f);
}

TEST_F(QueryComponentTest, ChildColliderHitNamesTheChildAndItsBody) {
  GameObject* enemy = Make("Enemy", {0, 0, 3});
  auto* rb = enemy->AddComponent<Rigidbody>();
  // Head has a collider but no body, so the hit must give the child as its object and the enemy's
  // Rigidbody as its body.
  GameObject* head = Make("Head", {0, 0, 3}, enemy->transform());
  AddSphere(head, 0.5f);
  Frames(1);
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, head);
  EXPECT_EQ(hit->rigidbody, rb);
}

}  // namespace
}  // namespace engine
