#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

namespace {
// Never freed: components destroyed during static teardown may still ask for it.
NavSystem* g_system = nullptr;
}  // namespace

NavSystem* NavSystem::Get() { return g_system; }

void RegisterNavComponents() {
  ComponentTypes::Register<NavMeshSource>();
  ComponentTypes::Register<NavMeshAgent>();
  ComponentTypes::Register<NavMeshObstacle>();
}

void InstallNavSystem() {
  if (g_system) return;
  g_system = new NavSystem();
  World::Get().AddSystem(g_system);
}

void NavSystem::AddSource(NavMeshSource* s) {
  if (std::find(_sources.begin(), _sources.end(), s) == _sources.end()) _sources.push_back(s);
  _stale = true;
}

void NavSystem::RemoveSource(NavMeshSource* s) {
  if (std::erase(_sources, s)) _stale = true;
}

void NavSystem::AddAgent(NavMeshAgent* a) {
  if (std::find(_agents.begin(), _agents.end(), a) == _agents.end()) _agents.push_back(a);
}

void NavSystem::RemoveAgent(NavMeshAgent* a) { std::erase(_agents, a); }

void NavSystem::RebuildIfStale() {
  if (!_stale) return;
  _stale = false;
  ++_buildCount;
  bool anyWalkable = false;
  NavBuildInput input;
  for (const NavMeshSource* s : _sources) {
    s->AppendTo(input);
    anyWalkable |= !s->isObstacle();
  }
  if (!anyWalkable) {
    // The floor went away: agents wait off the mesh for the next one.
    _world.Clear();
    _lastBuild = {};
    return;
  }
  _lastBuild = _world.Build(input, settings);
  if (!_lastBuild.ok) Log::Error("navigation mesh: " + _lastBuild.error);
  // Agents were placed again on the new mesh: show where they landed.
  for (NavMeshAgent* a : _agents) a->PushTransform();
}

void NavSystem::FixedStep(float dt) {
  for (NavMeshAgent* a : _agents) a->PullTransform();
  _world.Step(dt);
  for (NavMeshAgent* a : _agents) a->PushTransform();
}

void NavSystem::EndFrame() { RebuildIfStale(); }

}  // namespace engine
