// Copies of a small template, as hit effects, damage numbers and enemy
// spawns make them many times a second: the time and the heap allocations
// of one copy (made and torn down again).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace {

class Spark : public engine::Behaviour {
  ENGINE_COMPONENT(Spark)
 public:
  float LIFE_TIME = 0.5f;
  int32_t COUNT = 3;
  engine::Vector3 _offset;
  std::string _kind = "hit";
  engine::Ref<engine::Transform> _follow;
  void Serialize(engine::Archive& ar) override {
    ar("LIFE_TIME", LIFE_TIME)("COUNT", COUNT)("_offset", _offset)("_kind", _kind)("_follow", _follow);
  }
};

// Three objects, a component each, settings and a reference between them.
constexpr const char* kEffect = R"({
  "name": "HitEffect", "layer": 8,
  "components": [{"type": "Spark", "LIFE_TIME": 0.8, "COUNT": 5, "_follow": "#Core"}],
  "children": [
    {"name": "Core", "position": [0, 0.5, 0], "components": [{"type": "Spark", "_kind": "core"}]},
    {"name": "Ring", "scale": [2, 2, 2], "components": [{"type": "Spark", "_offset": [0, 1, 0], "_follow": "#Core"}]}
  ]})";

void BM_TemplateCopy(benchmark::State& state) {
  engine::Application::Reset();
  engine::ComponentTypes::Register<Spark>();
  auto tmpl = engine::Template::Parse(kEffect, "Prefabs/Bench/HitEffect");
  auto& world = engine::World::Get();
  for (int i = 0; i < 10; ++i) world.DestroyImmediate(tmpl->Instantiate());  // lists at their final size
  const int64_t before = pomra::bench::Allocations();
  long copies = 0;
  for (auto _ : state) {
    engine::GameObject* go = tmpl->Instantiate();
    benchmark::DoNotOptimize(go);
    world.DestroyImmediate(go);
    ++copies;
  }
  state.counters["allocs_per_copy"] =
      benchmark::Counter(static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(copies));
  engine::Application::Reset();
}
BENCHMARK(BM_TemplateCopy);

}  // namespace
