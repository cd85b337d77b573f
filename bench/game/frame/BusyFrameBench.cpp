// A steady frame of a busy floor, counted for heap allocations (it must make
// none): bodies in contact with each other and the walls, trigger shots
// passing through them, navigation agents chasing a walker, and a screen
// canvas of 40 hit-point bars whose fills change every frame, walked as
// drawing and taps walk it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace engine;

long gContacts = 0;

class Bumper : public Behaviour {
  ENGINE_COMPONENT(Bumper)
 public:
  int index = 0;
  int step = 0;
  void Awake() override { _rb = gameObject()->GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    const float s = ((++step / 40 + index) % 2) ? 3.0f : -3.0f;
    _rb->set_velocity({s, 0, (index % 2) ? s : -s});
  }
  void OnCollisionEnter(const Collision&) override { ++gContacts; }
  void OnTriggerEnter(Collider*) override { ++gContacts; }

 private:
  Rigidbody* _rb = nullptr;
};

class Chaser : public Behaviour {
  ENGINE_COMPONENT(Chaser)
 public:
  const Transform* target = nullptr;
  void Awake() override { _agent = gameObject()->GetComponent<NavMeshAgent>(); }
  void Update() override { _agent->SetDestination(target->position()); }

 private:
  NavMeshAgent* _agent = nullptr;
};

class Circler : public Behaviour {
  ENGINE_COMPONENT(Circler)
 public:
  float angle = 0;
  void Update() override {
    angle += 0.05f;
    transform()->set_position({2.5f * std::cos(angle), 0, 3 + 2.5f * std::sin(angle)});
  }
};

// A bar's fill follows a value that goes up and down, as hit points do.
class BarFill : public Behaviour {
  ENGINE_COMPONENT(BarFill)
 public:
  int index = 0;
  void Awake() override { _image = gameObject()->GetComponent<ui::Image>(); }
  void Update() override { _image->fillAmount = 0.5f + 0.5f * std::sin(0.1f * static_cast<float>(++_t + index)); }

 private:
  ui::Image* _image = nullptr;
  int _t = 0;
};

GameObject* Make(const char* name, Vector3 p, int layer, Transform* parent = nullptr) {
  GameObject* go = World::Get().CreateGameObject(name, parent);
  go->transform()->set_position(p);
  go->set_layer(layer);
  return go;
}

void Box(Vector3 p, Vector3 size, bool trigger) {
  auto* box = Make("Wall", p, 11)->AddComponent<BoxCollider>();
  box->set_size(size);
  box->set_isTrigger(trigger);
}

void NavSource(const char* role, Vector3 position, Vector3 size) {
  auto* s = Make(role, position, 0)->AddComponent<NavMeshSource>();
  s->role = role;
  s->size = size;
}

void BuildBusyFloor() {
  Application::Reset();
  InstallPhysicsSystem();
  InstallNavSystem();
  ui::InstallUiSystem();
  Physics::ResetLayerCollisions();
  // Physics: a walled pen of bodies that keep running into each other.
  for (float x : {-6.0f, 6.0f}) Box({x, 1, 0}, {0.4f, 2, 12}, false);
  for (float z : {-6.0f, 6.0f}) Box({0, 1, z}, {12, 2, 0.4f}, false);
  Box({0, 0.5f, 0}, {3, 1, 3}, true);  // a zone they pass through
  for (int i = 0; i < 30; ++i) {
    GameObject* go = Make("Body", {(i % 6) * 1.6f - 4.0f, 0.8f, (i / 6) * 1.6f - 4.0f}, 9);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->set_radius(0.35f);
    capsule->set_height(1.4f);
    go->AddComponent<Rigidbody>()->set_useGravity(false);
    go->AddComponent<Bumper>()->index = i;
  }
  // Navigation: a corridor mesh with agents chasing a walker (far from the pen).
  const Vector3 away{40, 0, 0};
  NavSource("walkable", away + Vector3{0, -0.1f, 0}, {11, 0.2f, 18});
  NavSource("obstacle", away + Vector3{0, 1, 8.75f}, {11, 2, 0.5f});
  NavSource("obstacle", away + Vector3{-3.25f, 1, 0}, {4.5f, 2, 0.5f});
  GameObject* walker = Make("Heroine", away, 0);
  walker->AddComponent<Circler>();
  for (int i = 0; i < 20; ++i) {
    GameObject* go = Make("Enemy", away + Vector3{-4.5f + 0.9f * (i % 10), 0, -8 + 0.9f * (i / 10)}, 9);
    go->AddComponent<NavMeshAgent>();
    go->AddComponent<Chaser>()->target = walker->transform();
  }
  // UI: a screen canvas of 40 bars, each a frame with a filled gauge inside.
  GameObject* root = Make("StageUI", {}, 5);
  root->AddComponent<ui::Canvas>();
  for (int i = 0; i < 40; ++i) {
    GameObject* bar = Make("HPBar", {}, 5, root->transform());
    auto* rt = bar->AddComponent<ui::RectTransform>();
    rt->sizeDelta = {120, 16};
    rt->anchoredPosition = {100.0f + 24.0f * (i % 10), 400.0f + 40.0f * (i / 10)};
    bar->AddComponent<ui::Image>();
    GameObject* fill = Make("Fill", {}, 5, bar->transform());
    fill->AddComponent<ui::RectTransform>()->StretchToParent();
    auto* image = fill->AddComponent<ui::Image>();
    image->type = ui::ImageType::Filled;
    image->fillMethod = ui::FillMethod::Horizontal;
    fill->AddComponent<BarFill>()->index = i;
  }
}

void BM_BusyFloorFrame(benchmark::State& state) {
  BuildBusyFloor();
  std::vector<ui::CanvasPass> passes;
  auto frame = [&passes] {
    Application::Frame();
    ui::CollectCanvases(passes);  // what each draw and each tap begin with
    benchmark::DoNotOptimize(ui::RaycastScreen(passes, {540, 960}));
  };
  for (int i = 0; i < 90; ++i) frame();  // mesh built, agents under way, lists at their size
  gContacts = 0;
  const int64_t before = pomra::bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const double allocations = static_cast<double>(pomra::bench::Allocations() - before);
  state.counters["allocs_per_frame"] = benchmark::Counter(allocations / static_cast<double>(frames));
  state.counters["contacts_per_frame"] =
      benchmark::Counter(static_cast<double>(gContacts) / static_cast<double>(frames));
  state.counters["agents"] = static_cast<double>(NavSystem::Get()->world().agentCount());
  state.counters["bars"] = static_cast<double>(passes.empty() ? 0 : passes[0].elements.size() / 2);
  Application::Reset();
}
BENCHMARK(BM_BusyFloorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
