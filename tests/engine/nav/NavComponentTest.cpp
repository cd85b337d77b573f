// The navigation components inside the frame loop: sources building the floor's mesh,
// agents steering and moving their transforms, obstacles closing a door.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"

using namespace engine;

namespace {

float Planar(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavComponentTest : public ::testing::Test {
 protected:
  // Starts each test from a reset application, with the component types registered before the
  // navigation system is installed.
  void SetUp() override {
    Application::Reset();
    RegisterNavComponents();
    InstallNavSystem();
    Application::Frame();  // lets a mesh left by an earlier test go
  }
  void TearDown() override { Application::Reset(); }

  NavSystem& nav() { return *NavSystem::Get(); }

  // Role and size are set after the component is added. This works because the mesh is not built
  // until the frame ends, when the fields are filled in.
  GameObject* Source(const char* name, const char* role, Vector3 position, Vector3 size, Transform* parent = nullptr) {
    GameObject* go = World::Get().CreateGameObject(name, parent);
    go->transform()->set_position(position);
    auto* s = go->AddComponent<NavMeshSource>();
    s->role = role;
    s->size = size;
    return go;
  }

  // An 11 x 18 floor with its top at y = 0, walled, and a wall across z = 0 with a door of
  // 2 units at x = 0.
  GameObject* BuildFloor() {
    // The floor is 0.2 thick and centred at -0.1, which puts its top at 0.
    GameObject* floor = Source("Floor", "walkable", {0, -0.1f, 0}, {11, 0.2f, 18});
    Transform* t = floor->transform();
    Source("WallEast", "obstacle", {5.25f, 1, 0}, {0.5f, 2, 18}, t);
    Source("WallWest", "obstacle", {-5.25f, 1, 0}, {0.5f, 2, 18}, t);
    Source("WallNorth", "obstacle", {0, 1, 8.75f}, {11, 2, 0.5f}, t);
    Source("WallSouth", "obstacle", {0, 1, -8.75f}, {11, 2, 0.5f}, t);
    // Centred at 3.25 either side with a width of 4.5, the dividers reach from 1 to 5.5, which
    // leaves the door between x = -1 and 1.
    Source("DividerWest", "obstacle", {-3.25f, 1, 0}, {4.5f, 2, 0.5f}, t);
    Source("DividerEast", "obstacle", {3.25f, 1, 0}, {4.5f, 2, 0.5f}, t);
    return floor;
  }

  NavMeshAgent* Agent(Vector3 at) {
    GameObject* go = World::Get().CreateGameObject("Enemy");
    go->transform()->set_position(at);
    return go->AddComponent<NavMeshAgent>();
  }

  // The tests count 30 frames as one second, so 30 * 4 means four seconds.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Application::Frame();
  }
};

// Compares build counts with the count at the start, because SetUp has already run a frame. The
// floor and its six walls must be gathered into one build.
TEST_F(NavComponentTest, SourcesBuildOnceAtTheEndOfTheFrameTheyAppearIn) {
  const int before = nav().buildCount();
  GameObject* floor = BuildFloor();
  EXPECT_FALSE(nav().world().hasMesh()) << "built before the frame ended";
  Application::Frame();
  EXPECT_EQ(nav().buildCount(), before + 1) << "seven sources, one build";
  ASSERT_TRUE(nav().world().hasMesh()) << nav().lastBuild().error;
  EXPECT_TRUE(Succeeded(nav().world().SamplePosition({2, 0, -4}, 0.5f).status));
  EXPECT_FALSE(Succeeded(nav().world().SamplePosition({0, 0, 12}, 0.5f).status)) << "outside the floor";

  Application::Frame();
  EXPECT_EQ(nav().buildCount(), before + 1) << "nothing changed, nothing rebuilt";

  // The walls are children of the floor, so destroying it removes every source at once.
  World::Get().Destroy(floor);
  Application::Frame();
  EXPECT_FALSE(nav().world().hasMesh()) << "the floor went, its mesh with it";
}

TEST_F(NavComponentTest, DeactivatingAWallSourceRebuildsWithoutIt) {
  BuildFloor();
  Application::Frame();
  // Both points have x = -4, on opposite sides of the west divider. The way through the door is at
  // least 8.6 long and the straight line is 6, so the drop exceeds the 1 unit asked for.
  const Vector3 west{-4, 0, -3}, westBeyond{-4, 0, 3};
  const float around = nav().world().FindPath(west, westBeyond).length();
  World::Get().Find("DividerWest")->SetActive(false);
  Application::Frame();
  const NavPath straight = nav().world().FindPath(west, westBeyond);
  EXPECT_EQ(straight.status, NavStatus::Ok);
  EXPECT_LT(straight.length(), around - 1.0f) << "the wall is gone, the path goes straight";
}

TEST_F(NavComponentTest, AgentReachesItsDestinationThroughTheDoorAndItsTransformFollows) {
  BuildFloor();
  NavMeshAgent* agent = Agent({3, 0, -5});
  Application::Frame();
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({3, 0, 5}));

  bool crossedInDoor = true;
  float lastZ = agent->transform()->position().z;
  // Stops early on arrival and gives up after ten seconds. The path is checked first because a
  // small remaining distance could also come from having none.
  for (int i = 0; i < 30 * 10 && !(agent->hasPath() && agent->remainingDistance() < 0.05f); ++i) {
    Application::Frame();
    const Vector3 p = agent->transform()->position();
    // A change in the sign of z between two frames means the agent crossed the dividing wall. At
    // that moment it must be within 1 unit of x = 0, the half width of the door.
    if ((lastZ < 0) != (p.z < 0) && std::fabs(p.x) > 1.0f) crossedInDoor = false;
    lastZ = p.z;
    EXPECT_LT(Planar(p, agent->nextPosition()), 1e-3f) << "transform and agent apart at frame " << i;
  }
  EXPECT_LT(Planar(agent->transform()->position(), {3, 0, 5}), 0.3f);
  EXPECT_TRUE(crossedInDoor) << "went through the wall instead of the door";
}

TEST_F(NavComponentTest, FenceBlocksTheDoorWhileEnabledAndFreesItWhenDisabled) {
  BuildFloor();
  GameObject* fence = World::Get().CreateGameObject("Fence");
  fence->transform()->set_position({0, 1, 0});
  auto* obstacle = fence->AddComponent<NavMeshObstacle>();
  // At 2.2 wide, the fence overlaps the dividers by 0.1 on each side of the 2-unit door and leaves
  // no gap.
  obstacle->size = {2.2f, 2, 0.6f};
  NavMeshAgent* agent = Agent({0, 0, -4});
  Application::Frame();
  ASSERT_TRUE(obstacle->isBlocking());

  agent->SetDestination({0, 0, 4});
  Frames(30 * 4);
  EXPECT_LT(agent->transform()->position().z, 0) << "walked through the closed fence";
  // With the door closed the goal can't be reached, so the path leads only part of the way and the
  // agent stays on the near side.
  EXPECT_EQ(agent->pathStatus(), NavStatus::Partial);

  obstacle->set_enabled(false);
  // Blocking ends as soon as the component is disabled, without waiting for a frame. The new
  // destination is then set on the open door.
  EXPECT_FALSE(obstacle->isBlocking());
  agent->SetDestination({0, 0, 4});
  Frames(30 * 4);
  EXPECT_LT(Planar(agent->transform()->position(), {0, 0, 4}), 0.3f);

  // Switched back on through its object, it closes again.
  obstacle->set_enabled(true);
  // The obstacle itself stays enabled here; its object's state alone must open and close the door.
  fence->SetActive(false);
  EXPECT_FALSE(obstacle->isBlocking());
  fence->SetActive(true);
  EXPECT_TRUE(obstacle->isBlocking());
}

TEST_F(NavComponentTest, MoveSlidesAlongAWallAndMovesTheTransformAtOnce) {
  BuildFloor();
  NavMeshAgent* heroine = Agent({4.5f, 0, -6});
  Application::Frame();
  const Vector3 start = heroine->transform()->position();
  // Thirty moves of 0.1 make 3 units, about 2.1 of them along z. The wall takes the x part, and
  // the z part must survive. No frame runs in between, so each move has to reach the transform by
  // itself.
  for (int i = 0; i < 30; ++i) heroine->Move(Vector3(1, 0, 1).normalized() * 0.1f);
  const Vector3 p = heroine->transform()->position();
  EXPECT_LT(p.x, 5.0f) << "pushed into the east wall";
  EXPECT_GT(p.z - start.z, 1.5f) << "stuck on the wall instead of sliding along it";
  EXPECT_NEAR(p.y, 0, 0.1f);
  EXPECT_EQ(heroine->velocity().magnitude(), 0) << "moving by hand is not steering";
}

TEST_F(NavComponentTest, DisabledAgentPlacedOffTheMeshSnapsOntoItWhenEnabled) {
  BuildFloor();
  NavMeshAgent* agent = Agent({-2, 0, -2});
  agent->set_enabled(false);
  Application::Frame();
  EXPECT_FALSE(agent->isOnNavMesh());

  // Game code puts the object above the floor while the agent is off.
  agent->transform()->set_position({2, 1.2f, -3});
  // This frame must leave the raised object alone, since a disabled agent has no claim on the
  // transform.
  Application::Frame();
  EXPECT_NEAR(agent->transform()->position().y, 1.2f, 1e-5f) << "a disabled agent moved its object";

  // The snap happens inside this call; no frame runs before the checks.
  agent->set_enabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  const Vector3 p = agent->transform()->position();
  EXPECT_NEAR(p.y, 0, 0.1f);
  EXPECT_LT(Planar(p, {2, 0, -3}), 0.05f) << "snapped somewhere else than below where it was put";
}

// The agent exists before any source does, so it can't be placed when it is created. The later
// build has to pick it up and lower it from 0.4 to the floor.
TEST_F(NavComponentTest, AgentOnAFloorThatLoadsLaterIsPlacedWhenTheMeshIsBuilt) {
  NavMeshAgent* agent = Agent({1, 0.4f, -3});
  Application::Frame();
  EXPECT_FALSE(agent->isOnNavMesh());
  BuildFloor();
  Application::Frame();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().y, 0, 0.1f);
}

TEST_F(NavComponentTest, SpeedZeroHoldsTheAgentAndTheDestinationWaits) {
  BuildFloor();
  NavMeshAgent* agent = Agent({-3, 0, -6});
  Application::Frame();
  agent->SetDestination({-3, 0, -1});
  Frames(10);
  // Unlike disabling the agent, speed zero keeps the destination. Raising the speed again is
  // enough to finish the walk, with no second SetDestination.
  agent->set_speed(0);
  Frames(2);  // brakes at once
  const Vector3 held = agent->transform()->position();
  Frames(20);
  EXPECT_LT(Planar(agent->transform()->position(), held), 1e-4f);
  agent->set_speed(3.5f);
  Frames(30 * 3);
  EXPECT_LT(Planar(agent->transform()->position(), {-3, 0, -1}), 0.3f);
}

TEST_F(NavComponentTest, DisablingTheAgentStopsItWhereItIs) {
  BuildFloor();
  NavMeshAgent* agent = Agent({-3, 0, -6});
  Application::Frame();
  agent->SetDestination({-3, 0, -1});
  Frames(10);
  // Deactivating the object also drops the path, so the agent would need a new destination
  // afterwards.
  agent->gameObject()->SetActive(false);
  const Vector3 held = agent->transform()->position();
  Frames(20);
  EXPECT_EQ(agent->transform()->position(), held);
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavComponentTest, MovingTheTransformByHandWarpsTheAgentAndKeepsItsGoal) {
  BuildFloor();
  NavMeshAgent* agent = Agent({-3, 0, -6});
  Application::Frame();
  agent->SetDestination({3, 0, -6});
  // A few frames first get the agent under way. The jump below then puts the object 4 units from
  // its goal, and the agent must accept the new place instead of pulling the object back, and find
  // its way from there.
  Frames(5);
  agent->transform()->set_position({3, 0, -2});
  Frames(30 * 3);
  EXPECT_LT(Planar(agent->transform()->position(), {3, 0, -6}), 0.3f);
}

TEST_F(NavComponentTest, SameFramesGiveTheSameTransforms) {
  // Resetting inside the run gives both passes the same empty start. The eight agents stand one
  // unit apart, from x = -4 to 3, and all head through the one door, so the hash also covers how
  // they get past each other.
  auto run = [this] {
    Application::Reset();
    BuildFloor();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) agents.push_back(Agent({-4.0f + static_cast<float>(i), 0, -6}));
    Application::Frame();
    for (NavMeshAgent* a : agents) a->SetDestination({0, 0, 6});
    Frames(30 * 5);
    return World::Get().StateHash();
  };
  const uint64_t first = run();
  EXPECT_EQ(run(), first);
}

// The floor is lowered through the source's own centre, so its object stays at the origin and the
// wall child's position needs no correction.
const char* kFloorTemplate = R"({
  "name": "Floor_1",
  "components": [{"type": "NavMeshSource", "role": "walkable", "center": [0, -0.1, 0], "size": [11, 0.2, 18]}],
  "children": [
    {"name": "Wall", "position": [0, 1, 4],
     "components": [{"type": "NavMeshSource", "role": "obstacle", "size": [6, 2, 0.5]}]}
  ]
})";

TEST_F(NavComponentTest, FloorTemplateBuildsItsMeshWhenInstantiated) {
  std::vector<std::string> errors;
  auto floor = Template::Parse(kFloorTemplate, "Prefabs/Floor_1.json", &errors);
  ASSERT_TRUE(floor) << (errors.empty() ? "" : errors[0]);
  GameObject* copy = floor->Instantiate(nullptr, &errors);
  ASSERT_TRUE(copy) << (errors.empty() ? "" : errors[0]);
  Application::Frame();
  ASSERT_TRUE(nav().world().hasMesh()) << nav().lastBuild().error;
  // Either answer will do: the wall's middle is reported as blocked, or no mesh is found within
  // 0.1 of it.
  EXPECT_TRUE(nav().world().IsBlocked({0, 0, 4}) || !Succeeded(nav().world().SamplePosition({0, 0, 4}, 0.1f).status))
      << "the wall's footprint is walkable";
  // The straight line is 4 long. The wall reaches 3 to each side, so the way round is about 7.4 at
  // least, well above the limit.
  EXPECT_GT(nav().world().FindPath({0, 0, 2}, {0, 0, 6}).length(), 4.5f) << "the path does not go round the wall";
}

TEST_F(NavComponentTest, UnknownSourceRoleIsAnErrorNamingTheFile) {
  std::vector<std::string> errors;
  auto t = Template::Parse(R"({"name": "F", "components": [{"type": "NavMeshSource", "role": "floor"}]})",
                           "Prefabs/Bad.json", &errors);
  // The bad role may be refused while parsing or while instantiating. Both write to the same error
  // list, so the checks below hold either way.
  GameObject* copy = t ? t->Instantiate(nullptr, &errors) : nullptr;
  EXPECT_EQ(copy, nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Prefabs/Bad.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("role"), std::string::npos) << errors[0];
}

}  // namespace
