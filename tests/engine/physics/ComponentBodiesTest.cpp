// Bodies driven through components: walls stop them, transforms follow, and
// transforms moved by game code move the bodies.

#include "ComponentScene.h"

namespace engine {
namespace {

using namespace physics_test;

// AddBox takes full sizes, so the wall spans x 2.5 to 3.5 and blocks the mover's path along +x.
class BodyTest : public PhysicsComponentTest {
 protected:
  void SetUp() override {
    PhysicsComponentTest::SetUp();
    wall = Make("Wall", {3, 0, 0});
    AddBox(wall, {1, 4, 4});
    mover = Make("Mover", {0, 0, 0});
    AddSphere(mover, 0.5f);
    body = mover->AddComponent<Rigidbody>();
  }
  GameObject* wall = nullptr;
  GameObject* mover = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(BodyTest, VelocityIntoAWallStopsAtItAndTheTransformFollows) {
  // 30 frames of 1/30 s at 6 units/s would reach x = 6 if nothing stood in the way.
  for (int i = 0; i < 30; ++i) {
    body->set_velocity({6, 0, 0});  // steered every frame, as characters are
    Frames(1);
  }
  const float x = mover->transform()->position().x;
  EXPECT_NEAR(x, 2.0f, 0.05f);  // wall face at 2.5, radius 0.5
  EXPECT_FLOAT_EQ(body->position().x, x);
}

TEST_F(BodyTest, TeleportByTransformMovesTheBody) {
  // One frame runs first, so the new position has to override a body that is already being
  // simulated.
  Frames(1);
  mover->transform()->set_position({-5, 0, 7});
  Frames(1);
  EXPECT_EQ(body->position(), Vector3(-5, 0, 7));
  EXPECT_EQ(mover->transform()->position(), Vector3(-5, 0, 7));
}

TEST_F(BodyTest, ImpulseKnocksBackWithoutGravityByDefault) {
  body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  Frames(3);  // five steps of 0.02 s
  // VelocityChange adds 3 units/s whatever the mass, and 3 * 0.1 s = 0.3.
  EXPECT_NEAR(mover->transform()->position().z, 0.3f, 1e-4f);
  EXPECT_NEAR(mover->transform()->position().y, 0.0f, 1e-6f);
}

TEST_F(BodyTest, KinematicMovePositionPushesDynamicBodies) {
  body->set_isKinematic(true);
  GameObject* crate = Make("Crate", {1.2f, 0, 0});
  AddBox(crate, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  Frames(1);
  // The sphere's front goes from 0.5 to about 1.0, past the crate's near face at 0.7, so the crate
  // has to give way.
  for (int i = 0; i < 5; ++i) {
    body->MovePosition(body->position() + Vector3(0.1f, 0, 0));
    Frames(1);
  }
  EXPECT_GT(crate->transform()->position().x, 1.2f);
}

TEST_F(BodyTest, LayerTableKeepsAPairApart) {
  // The pair is set as (4, 11) and read back as (11, 4), since order must not matter. The table is
  // shared by all tests, and the fixture resets it around each one.
  Physics::IgnoreLayerCollision(4, 11);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 4));
  wall->set_layer(11);
  mover->set_layer(4);
  for (int i = 0; i < 30; ++i) {
    body->set_velocity({6, 0, 0});
    Frames(1);
  }
  // The far face at 3.5 plus the radius 0.5 gives 4.0, so beyond that the sphere is wholly clear
  // of the wall.
  EXPECT_GT(mover->transform()->position().x, 4.0f);  // passed through
}

TEST_F(BodyTest, DisabledBodyLeavesItsCollidersStandingAndComesBackAtRest) {
  body->set_velocity({1, 0, 0});
  Frames(1);
  body->set_enabled(false);
  const Vector3 stopped = mover->transform()->position();
  Frames(3);
  EXPECT_EQ(mover->transform()->position(), stopped);
  EXPECT_EQ(mover->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  body->set_enabled(true);
  Frames(1);
  // The velocity of 1 set before disabling must not come back.
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(mover->GetComponent<SphereCollider>()->attachedRigidbody(), body);
}

TEST_F(PhysicsComponentTest, ResizedColliderTakesItsNewSize) {
  GameObject* box = Make("Box", {0, 0, 0});
  auto* c = AddBox(box, {1, 1, 1});
  Frames(1);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10)->distance < 4.0f);
  c->set_size({1, 4, 1});
  Frames(1);
  // A height of 4 puts the top at y = 2, 3 below the ray's start; before the resize it was 4.5
  // below.
  EXPECT_NEAR(Physics::Raycast({0, 5, 0}, Vector3::down(), 10)->distance, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
