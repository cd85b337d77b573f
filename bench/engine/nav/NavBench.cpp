#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"

using namespace engine;

namespace {

// An 11 x 18 floor with its four walls, a dividing wall with a door, a fence and crates.
NavBuildInput Floor() {
  NavBuildInput in;
  in.AddFloorRect("floor", -5.5f, -9, 5.5f, 9);
  in.AddObstacleBox("wall east", {{5.25f, 1, 0}, {0.25f, 1, 9}});
  in.AddObstacleBox("wall west", {{-5.25f, 1, 0}, {0.25f, 1, 9}});
  in.AddObstacleBox("wall north", {{0, 1, 8.75f}, {5.5f, 1, 0.25f}});
  in.AddObstacleBox("wall south", {{0, 1, -8.75f}, {5.5f, 1, 0.25f}});
  in.AddObstacleBox("divider west", {{-3.25f, 1, 5}, {2.25f, 1, 0.25f}});
  in.AddObstacleBox("divider east", {{3.25f, 1, 5}, {2.25f, 1, 0.25f}});
  in.AddObstacleBox("crate a", {{-2, 0.5f, -3}, {0.6f, 0.5f, 0.6f}});
  in.AddObstacleBox("crate b", {{2.5f, 0.5f, 0}, {0.5f, 0.5f, 1.0f}, 30});
  in.AddObstacleBox("crate c", {{0, 0.5f, -6}, {1.2f, 0.5f, 0.4f}});
  return in;
}

const NavBox kFence{{0, 1, 5}, {1, 1, 0.25f}};

void BM_BuildFloor(benchmark::State& state) {
  const NavBuildInput in = Floor();
  const std::vector<NavBox> carve{kFence};
  NavMesh mesh;
  for (auto _ : state) {
    NavBuildReport r = NavMeshBuilder::Build(in, {}, mesh, carve);
    benchmark::DoNotOptimize(r.polygonCount);
  }
  state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_BuildFloor)->Unit(benchmark::kMillisecond);

void BM_ToggleFence(benchmark::State& state) {
  NavWorld world;
  const NavObstacleId fence = world.AddObstacle(kFence);
  world.Build(Floor());
  bool on = true;
  for (auto _ : state) {
    on = !on;
    world.SetObstacleEnabled(fence, on);
  }
}
BENCHMARK(BM_ToggleFence)->Unit(benchmark::kMicrosecond);

// 50 enemies re-targeting a moving player every frame, as chasers do.
void BM_Step50AgentsChasing(benchmark::State& state) {
  NavWorld world;
  world.AddObstacle(kFence, false);
  world.Build(Floor());
  const NavAgentId player = world.CreateAgent({.position = {0, 0, 3}, .pushable = false});
  std::vector<NavAgentId> enemies;
  for (int i = 0; i < 50; ++i)
    enemies.push_back(world.CreateAgent({.position = {-4.5f + (i % 10), 0, -8 + (i / 10) * 1.2f}, .speed = 3}));
  int frame = 0;
  // Warm up so the measured steps are in the steady chase, not the first plans.
  for (; frame < 30; ++frame) world.Step(1.0f / 30);
  for (auto _ : state) {
    const float t = frame++ / 30.0f;
    world.Move(player, {std::cos(t) * 0.1f, 0, std::sin(t * 0.7f) * 0.1f});
    const Vector3 target = world.position(player);
    for (NavAgentId e : enemies) world.SetDestination(e, target);
    world.Step(1.0f / 30);
  }
}
BENCHMARK(BM_Step50AgentsChasing)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same floor with the coarsest height detail: how much of the build the sampling costs.
void BM_BuildFloorCoarseDetail(benchmark::State& state) {
  const NavBuildInput in = Floor();
  NavMeshSettings s;
  s.detailSampleDistance = 1000;
  NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::Build(in, s, mesh, {kFence}).polygonCount);
}
BENCHMARK(BM_BuildFloorCoarseDetail)->Unit(benchmark::kMillisecond);

}  // namespace
