#pragma once
// The navigation service of a scene: one mesh, the agents walking on it and the obstacles
// that close parts of it.
//
// Stepping: call Step(dt) once per simulation step, after gameplay has set destinations
// and speeds and before anything reads agent positions. The world does not keep time of
// its own, so the same calls with the same dt sequence give the same positions; a fixed
// step is the caller's choice.
//
// Agent positions are foot positions on the mesh surface (heights good to about one
// cellHeight). Facing is a yaw in degrees about +y (0 looks along +z, 90 along +x), the
// same as Quaternion::Euler(0, yaw, 0).
//
// Wrapping it in components: an agent component creates its agent on start and destroys
// it with the object; before enabling it pushes the object's position in with Warp (kept
// raw while disabled, snapped on enable); after the world's Step it copies position() and,
// if it turns the object, rotation() back to the transform. An obstacle component adds its
// box on start, switches it with SetObstacleEnabled and removes it on destroy. The floor
// loader calls Build with the floor's geometry and Clear when the floor goes.

#include <memory>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

namespace engine {

struct NavWorldDef {
  int maxAgents = 128;
  float maxAgentRadius = 1.5f;                 // units; larger agent radii are clamped to this
  Vector3 placementExtents{1.0f, 2.0f, 1.0f};  // units; half box searched when snapping agents and destinations
  // An obstacle added after a build has the mesh rebuilt from the kept input at the next
  // Step (a few ms), so its outline is carved exactly; until then, and always when false,
  // it closes whole polygons.
  bool recarveOnNewObstacle = true;
};

struct NavAgentDef {
  Vector3 position;
  float yaw = 0;                // degrees
  float radius = 0.3f;          // units; for keeping agents apart, the mesh is built for one radius
  float height = 1.5f;          // units
  float speed = 3.5f;           // units/s, top speed along a path; 0 halts at once
  float acceleration = 8.0f;    // units/s², also the braking rate
  float angularSpeed = 360.0f;  // degrees/s, how fast the facing turns toward the velocity
  float stoppingDistance = 0;   // units; brakes once the path end is this close
  bool enabled = true;
  bool updateRotation = true;  // false leaves the facing to the owner
  bool avoidOthers = true;     // steer around nearby agents
  bool pushable = true;        // false: not shoved by others while it has no path (the player)
};

struct NavSample {
  NavStatus status = NavStatus::NotFound;
  Vector3 position;  // nearest mesh point
  float distance = 0;
};

class NavWorld {
 public:
  explicit NavWorld(const NavWorldDef& def = {});
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // --- Mesh --------------------------------------------------------------------------
  // Replaces the mesh. Every obstacle known now has its outline carved into the polygons,
  // so it blocks exactly its box when enabled. Enabled agents are placed again on the new
  // mesh and plan again to their destinations; on failure the world is left without a mesh.
  NavBuildReport Build(const NavBuildInput& input, const NavMeshSettings& settings = {});
  // Drops the mesh (the floor unloads). Agents and obstacles stay and wait for the next build.
  void Clear();
  bool hasMesh() const;
  const NavMesh& mesh() const;

  // Advances agents by dt seconds; first re-carves the mesh if obstacles appeared.
  void Step(float dt);

  // --- Agents ------------------------------------------------------------------------
  // An agent beyond NavWorldDef::maxAgents gets a valid id but stays off the mesh.
  NavAgentId CreateAgent(const NavAgentDef& def = {});
  void DestroyAgent(NavAgentId id);
  bool IsValid(NavAgentId id) const;
  int agentCount() const;

  // Enabling places the agent onto the nearest mesh point; disabling takes it off the
  // mesh and drops its path, keeping its position.
  NavStatus SetEnabled(NavAgentId id, bool enabled);
  bool isEnabled(NavAgentId id) const;
  bool isOnNavMesh(NavAgentId id) const;

  // Moves by `delta` along the surface, sliding along walls and blocked polygons; the
  // height follows the mesh. Returns the new position (unchanged when off the mesh).
  Vector3 Move(NavAgentId id, Vector3 delta);
  // Snaps onto the nearest mesh point and drops the path. A disabled agent keeps the raw
  // point and snaps when enabled (returns Ok then).
  NavStatus Warp(NavAgentId id, Vector3 point);

  // Starts steering toward the nearest mesh point to `point`. The path is planned during
  // the next Step; pathStatus() tells whether it reaches the goal or stops short.
  NavStatus SetDestination(NavAgentId id, Vector3 point);
  void ResetPath(NavAgentId id);
  // A stopped agent halts at once but keeps its destination and resumes when unstopped.
  void SetStopped(NavAgentId id, bool stopped);
  void Stop(NavAgentId id) { SetStopped(id, true); }
  void Resume(NavAgentId id) { SetStopped(id, false); }
  bool isStopped(NavAgentId id) const;
  bool hasPath(NavAgentId id) const;
  bool pathPending(NavAgentId id) const;
  // Ok: the path reaches the destination (or is still being planned, see pathPending);
  // Partial: it ends at the closest reachable point; Failed: no destination or no path.
  NavStatus pathStatus(NavAgentId id) const;
  Vector3 destination(NavAgentId id) const;  // the point actually steered to
  // Along the path to its end; 0 without a path, infinity while the path is pending.
  float remainingDistance(NavAgentId id) const;

  Vector3 position(NavAgentId id) const;
  Vector3 velocity(NavAgentId id) const;  // units/s of steering; Move does not set it
  float yaw(NavAgentId id) const;         // degrees, in [0, 360)
  Quaternion rotation(NavAgentId id) const;
  void SetYaw(NavAgentId id, float degrees);

  float speed(NavAgentId id) const;
  void SetSpeed(NavAgentId id, float unitsPerSecond);
  void SetAcceleration(NavAgentId id, float unitsPerSecond2);
  void SetAngularSpeed(NavAgentId id, float degreesPerSecond);
  void SetStoppingDistance(NavAgentId id, float units);
  void SetRadius(NavAgentId id, float units);
  void SetHeight(NavAgentId id, float units);
  void SetUpdateRotation(NavAgentId id, bool on);
  void SetPushable(NavAgentId id, bool on);
  // Current settings; position and yaw are the live values. Default def for a stale id.
  NavAgentDef agentDef(NavAgentId id) const;

  // --- Obstacles ---------------------------------------------------------------------
  // While enabled, every polygon the box (grown by the mesh's agent radius) overlaps is
  // closed to agents, Move and queries. Switching on and off only changes polygon flags.
  // Obstacles known at Build (or added later with recarveOnNewObstacle) block exactly their
  // box; a box changed by SetObstacleBox closes whole polygons and may close a little more.
  NavObstacleId AddObstacle(const NavBox& box, bool enabled = true);
  void RemoveObstacle(NavObstacleId id);
  void SetObstacleEnabled(NavObstacleId id, bool enabled);
  bool isObstacleEnabled(NavObstacleId id) const;
  void SetObstacleBox(NavObstacleId id, const NavBox& box);
  // True when the point's polygon is closed by an enabled obstacle.
  bool IsBlocked(Vector3 point) const;

  // --- Queries (blocked polygons excluded) -------------------------------------------
  NavSample SamplePosition(Vector3 point, float maxDistance) const;
  NavPath FindPath(Vector3 from, Vector3 to) const;
  // The same into `path`, whose corner list keeps its storage between queries
  // (an agent re-planning every frame allocates nothing).
  NavStatus FindPath(Vector3 from, Vector3 to, NavPath& path) const;
  // Walks the straight line over the surface; stops at the first wall or blocked polygon.
  NavRaycastHit Raycast(Vector3 from, Vector3 to) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
