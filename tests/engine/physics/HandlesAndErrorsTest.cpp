/*
 * Checks how PhysicsWorld treats ids whose collider or body is gone, and definitions it must
 * refuse. The handle tests destroy objects and go on using the old ids. The error tests pass in
 * broken definitions and search LastError() for the field at fault. BadDefs() supplies one broken
 * collider per row, and each row runs as its own test case.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

TEST(Handles, DestroyedIdsStayInvalidAfterTheirSlotIsReused) {
  PhysicsWorld world;
  ColliderId a = world.CreateCollider(Sphere({0, 0, 0}, 1));
  world.DestroyCollider(a);
  EXPECT_FALSE(world.IsValid(a));
  ColliderId b = world.CreateCollider(Sphere({0, 0, 0}, 1));
  // The freed slot is taken again, so the index alone cannot tell old from new. The ids must still
  // compare unequal, or the holder of a would end up steering b.
  EXPECT_EQ(a.index, b.index);
  EXPECT_NE(a, b);
  EXPECT_FALSE(world.IsValid(a));
  EXPECT_TRUE(world.IsValid(b));
  EXPECT_FALSE(world.IsValid(ColliderId{}));

  BodyId body = world.CreateBody({});
  world.DestroyBody(body);
  EXPECT_FALSE(world.IsValid(body));
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST(Handles, StaleIdsAreHarmless) {
  PhysicsWorld world;
  ColliderId c = world.CreateCollider(Sphere({0, 0, 0}, 1));
  BodyId b = world.CreateBody({});
  world.DestroyCollider(c);
  world.DestroyBody(b);
  world.DestroyCollider(c);
  world.DestroyBody(b);
  world.SetColliderPose(c, {1, 1, 1}, {});
  world.SetColliderEnabled(c, false);
  world.SetLinearVelocity(b, {1, 0, 0});
  world.AddForce(b, {1, 0, 0}, ForceMode::Impulse);
  world.SetBodyPose(b, {1, 0, 0}, {});
  EXPECT_FALSE(world.AttachCollider(b, c));
  // Reads through a dead id fall back to a zero position and owner 0 instead of failing.
  EXPECT_EQ(world.GetBodyPosition(b), Vector3{});
  EXPECT_EQ(world.GetColliderOwner(c), 0u);
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());
}

TEST(Handles, DestroyingABodyColliderRebuildsTheBody) {
  PhysicsWorld world;
  BodyHandle h = MakeBody(world, Sphere({0, 0, 0}, 0.5f, 9, 1));
  world.DestroyCollider(h.collider);
  // With the sphere still there this ray would hit its top at y = 0.5.
  EXPECT_FALSE(world.Raycast({0, 5, 0}, Vector3::down(), 10));
  world.SetLinearVelocity(h.body, {1, 0, 0});
  world.Step(kDt);
  EXPECT_NEAR(world.GetBodyPosition(h.body).x, kDt, 1e-5f) << "a body without colliders still moves";
}

struct BadDef {
  const char* name;
  ColliderDef def;
  const char* expectedText;
};

// Gives each bad definition the name that the test later looks for in the error text.
ColliderDef Named(ColliderDef d) {
  d.name = "Wall_03";
  return d;
}

std::vector<BadDef> BadDefs() {
  std::vector<BadDef> out;
  ColliderDef d = Named(Box({0, 0, 0}, {1, 1, 1}));
  // Query masks are 32 bits wide, which leaves room for layers 0 to 31.
  d.layer = 32;
  out.push_back({"Layer", d, "layer 32"});
  d = Named(Box({0, 0, 0}, {0, 0, 0}));
  out.push_back({"EmptyBox", d, "halfExtents"});
  d = Named(Sphere({0, 0, 0}, -1));
  out.push_back({"Radius", d, "radius"});
  d = Named(Box({NAN, 0, 0}, {1, 1, 1}));
  out.push_back({"Position", d, "finite"});
  d = Named(MeshWall(0, 1));
  d.mesh = nullptr;
  out.push_back({"NoMesh", d, "mesh is missing"});
  d = Named(MeshWall(0, 1));
  auto broken = std::make_shared<TriangleMesh>(*d.mesh);
  // MeshWall has four vertices, so index 99 points past them. The mesh is copied for each row, so
  // one row's damage does not show in another.
  broken->indices[4] = 99;
  d.mesh = broken;
  out.push_back({"MeshIndex", d, "mesh.indices[4] = 99"});
  d = Named(MeshWall(0, 1));
  broken = std::make_shared<TriangleMesh>(*d.mesh);
  // Leaves five indices: one whole triangle and two spare.
  broken->indices.pop_back();
  d.mesh = broken;
  out.push_back({"MeshIndexCount", d, "multiple of 3"});
  return out;
}

class BadColliderDefs : public ::testing::TestWithParam<BadDef> {};

TEST_P(BadColliderDefs, AreRefusedWithAnErrorNamingColliderAndField) {
  PhysicsWorld world;
  ColliderId id = world.CreateCollider(GetParam().def);
  EXPECT_FALSE(id.valid());
  EXPECT_EQ(world.ColliderCount(), 0u);
  EXPECT_NE(world.LastError().find("Wall_03"), std::string::npos) << world.LastError();
  EXPECT_NE(world.LastError().find(GetParam().expectedText), std::string::npos) << world.LastError();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadColliderDefs, ::testing::ValuesIn(BadDefs()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Errors, BadBodiesAndAttachmentsAreRefused) {
  PhysicsWorld world;
  BodyDef bd;
  bd.name = "Enemy";
  bd.mass = 0;
  EXPECT_FALSE(world.CreateBody(bd).valid());
  EXPECT_NE(world.LastError().find("mass"), std::string::npos);

  BodyId body = world.CreateBody({});
  // The mesh collider itself is made without trouble; it is joining it to a body that is refused.
  ColliderId mesh = world.CreateCollider(MeshWall(0, 1));
  EXPECT_FALSE(world.AttachCollider(body, mesh));
  ColliderId s = world.CreateCollider(Sphere({0, 0, 0}, 1));
  EXPECT_TRUE(world.AttachCollider(body, s));
  EXPECT_FALSE(world.AttachCollider(body, s)) << "already attached";
}

}  // namespace
}  // namespace engine
