#pragma once
// The navigation service of the running game: one NavWorld for the floor that is loaded,
// fed by the NavMeshSource, NavMeshAgent and NavMeshObstacle components.
//
// Timing:
// - Sources that appear or disappear (objects activated, deactivated, created, destroyed)
//   only mark the mesh stale; it is rebuilt once in EndFrame, after that frame's
//   destruction, so a floor whose scenes load in one frame costs one build, and a floor
//   that unloads leaves the world without a mesh.
// - Agents steer in FixedStep, after behaviours' FixedUpdate has set destinations and
//   speeds, so enemies move in the physics pass; transforms are written right after each
//   step. NavMeshAgent::Move is applied at the call (the heroine moves per frame).

#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"

namespace engine {

class NavMeshSource;
class NavMeshAgent;

class NavSystem final : public WorldSystem {
 public:
  // The installed system, or null before InstallNavSystem().
  static NavSystem* Get();

  NavWorld& world() { return _world; }
  // Used for every rebuild; the agent radius here is the one walls are kept from.
  NavMeshSettings settings;
  const NavBuildReport& lastBuild() const { return _lastBuild; }
  int buildCount() const { return _buildCount; }  // rebuilds so far, for tools and tests

  // Called by the components.
  void AddSource(NavMeshSource* s);
  void RemoveSource(NavMeshSource* s);
  void MarkMeshStale() { _stale = true; }
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);

  // Rebuilds now if a source changed (EndFrame does this on its own).
  void RebuildIfStale();

  void FixedStep(float dt) override;
  void EndFrame() override;

 private:
  NavWorld _world;
  std::vector<NavMeshSource*> _sources;  // active and enabled ones, in registration order
  std::vector<NavMeshAgent*> _agents;
  NavBuildReport _lastBuild;
  int _buildCount = 0;
  bool _stale = false;
};

}  // namespace engine
