/*
 * Steers agents over a Detour mesh through a crowd and a query object that are replaced whenever
 * the mesh is. The lasting state sits in the agent slots: Step pushes each placed slot's def into
 * the crowd, updates it, then copies position, velocity and facing back. A slot's crowd index is
 * good only for the current crowd, so every mesh build ends in RebuildRuntime, which places the
 * agents again and repeats their move requests. Ids are resolved through Find, which gives null
 * for a stale one.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavWorldImpl.h"

namespace engine {
namespace {

// Queries run over meshes of a few hundred polygons; this bounds the A* node pool.
constexpr int kQueryNodes = 2048;

// fmod keeps the sign of its input, so negative angles need the extra turn: -90 gives 270, while
// 450 gives 90.
float WrapYaw(float deg) {
  float y = std::fmod(deg, 360.0f);
  return y < 0 ? y + 360.0f : y;
}

}  // namespace

// A result of 0 covers no mesh, a non-finite point and nothing walkable in the box; `snapped` is
// left untouched then.
dtPolyRef NavWorld::Impl::Nearest(Vector3 p, Vector3& snapped) const {
  if (!query || !IsFinite(p)) return 0;
  float c[3], ext[3], out[3];
  ToDt(p, c);
  ToDt(def.placementExtents, ext);
  dtPolyRef ref = 0;
  // Detour reports success with a zero ref when the box holds no polygon, so both are checked.
  if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &ref, out)) || ref == 0) return 0;
  snapped = FromDt(out);
  return ref;
}

dtCrowdAgentParams NavWorld::Impl::Params(const NavAgentDef& d) const {
  dtCrowdAgentParams p{};
  p.radius = Mathf::Clamp(d.radius, 0.05f, def.maxAgentRadius);
  p.height = std::max(d.height, 0.1f);
  p.maxAcceleration = std::max(d.acceleration, 0.0f);
  p.maxSpeed = std::max(d.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  // Separation is ours (Separate): Detour's reaches as far as the neighbour query.
  p.separationWeight = 0;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (d.avoidOthers) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  // Selects crowd filter 0, the one RebuildRuntime sets up to skip blocked polygons.
  p.queryFilterType = 0;
  return p;
}

bool NavWorld::Impl::Place(NavAgentSlot& s) {
  // An agent already in the crowd counts as placed; a disabled one, or a world without a crowd,
  // does not.
  if (!crowd || !s.def.enabled || s.crowdIndex >= 0) return s.crowdIndex >= 0;
  Vector3 snapped;
  if (Nearest(s.def.position, snapped) == 0) return false;
  float pos[3];
  ToDt(snapped, pos);
  const dtCrowdAgentParams params = Params(s.def);
  const int idx = crowd->addAgent(pos, &params);
  // The crowd is full. The slot is still unchanged here, so the agent keeps its position and can
  // be placed later.
  if (idx < 0) return false;
  s.crowdIndex = idx;
  s.def.position = snapped;
  s.velocity = {};
  return true;
}

// Position and facing stay in the def, so the agent can be placed again from where it stood.
void NavWorld::Impl::Unplace(NavAgentSlot& s) {
  if (crowd && s.crowdIndex >= 0) crowd->removeAgent(s.crowdIndex);
  s.crowdIndex = -1;
  s.velocity = {};
  s.hasDestination = false;
  s.goalRef = 0;
}

// A refused request returns before any slot field changes, so an earlier destination stays in
// force.
bool NavWorld::Impl::RequestMove(NavAgentSlot& s, Vector3 point) {
  dtCrowdAgent* ag = CrowdAgent(s);
  if (!ag) return false;
  Vector3 goal;
  const dtPolyRef ref = Nearest(point, goal);
  if (ref == 0) return false;
  float g[3];
  ToDt(goal, g);
  // A goal that drifts within the polygon the path already ends in (a chased target moving
  // a little each frame) slides the path end instead of planning again.
  const bool slide = s.hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                     ag->corridor.getLastPoly() == ref && s.goalRef == ref;
  // Sliding is allowed only if the path really ends in the goal's polygon. A partial path ends
  // elsewhere, so it is planned again.
  if (slide) {
    ag->corridor.moveTargetPosition(g, query.get(), &filter);
    // Keeps the crowd's own target in step with the moved path end, so that a later replan aims at
    // the new point.
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetRef = ag->corridor.getLastPoly();
  } else if (!crowd->requestMoveTarget(s.crowdIndex, ref, g)) {
    return false;
  }
  s.hasDestination = true;
  // The raw point is kept rather than the snapped one, because RebuildRuntime must snap it afresh
  // on a new mesh.
  s.requested = point;
  s.goalRef = ref;
  return true;
}

float NavWorld::Impl::RemainingDistance(const NavAgentSlot& s) const {
  const dtCrowdAgent* ag = CrowdAgent(s);
  if (!ag || !s.hasDestination) return 0;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return ag->targetState == DT_CROWDAGENT_TARGET_FAILED ? 0 : INFINITY;
  // A path with more than 64 corners is measured only up to the last corner that fits.
  constexpr int kMax = 64;
  float pts[kMax * 3];
  int n = 0;
  if (dtStatusFailed(query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                             ag->corridor.getPathCount(), pts, nullptr, nullptr, &n, kMax)))
    return dtVdist(ag->npos, ag->corridor.getTarget());
  float d = 0;
  for (int i = 1; i < n; ++i) d += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
  return d;
}

// Carves the outlines of all living obstacles, disabled ones included, so that enabling one later
// needs no new build.
NavBuildReport NavWorld::Impl::BuildMesh() {
  std::vector<NavBox> carve;
  for (const NavObstacleSlot& o : obstacles)
    if (o.alive) carve.push_back(o.box);
  // The crowd points into the old mesh; let go of it before the mesh is replaced.
  crowd.reset();
  query.reset();
  // Cleared before the build, so a failing build is not repeated at each Step.
  recarvePending = false;
  NavBuildReport report = NavMeshBuilder::Build(input, settings, mesh, carve);
  // Input that failed is dropped, so a later re-carve does not try it again.
  if (!report.ok) input.Clear();
  RebuildRuntime();
  return report;
}

// Works in two passes: the first notes who was walking and how fast while wiping state tied to the
// old crowd, the second places agents in the new one. Without a mesh it stops in between, so
// destinations are gone by the next build.
void NavWorld::Impl::RebuildRuntime() {
  std::vector<bool> replan(agents.size());
  std::vector<Vector3> carried(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) {
    NavAgentSlot& s = agents[i];
    replan[i] = s.alive && s.hasDestination;
    carried[i] = s.velocity;
    // Set directly rather than through Unplace, since the index may belong to a crowd that no
    // longer exists.
    s.crowdIndex = -1;
    s.hasDestination = false;
    s.goalRef = 0;
    s.velocity = {};
  }
  crowd.reset();
  query.reset();
  if (mesh.empty()) return;
  dtNavMesh* nav = mesh.impl().mesh.get();
  query.reset(dtAllocNavMeshQuery());
  crowd.reset(dtAllocCrowd());
  if (!query || dtStatusFailed(query->init(nav, kQueryNodes)) || !crowd ||
      !crowd->init(def.maxAgents, def.maxAgentRadius, nav)) {
    // Query and crowd exist together or not at all; other methods test only the crowd before using
    // both.
    crowd.reset();
    query.reset();
    return;
  }
  filter.setIncludeFlags(kNavFlagWalk);
  filter.setExcludeFlags(kNavFlagBlocked);
  // The crowd plans with its own filter, which must match the one above, or agents would walk
  // where Nearest and Move refuse to go.
  dtQueryFilter* cf = crowd->getEditableFilter(0);
  cf->setIncludeFlags(kNavFlagWalk);
  cf->setExcludeFlags(kNavFlagBlocked);
  // Must come before placing, because Place and RequestMove snap through a filter that skips
  // blocked polygons.
  RefreshBlocking();
  for (size_t i = 0; i < agents.size(); ++i) {
    NavAgentSlot& s = agents[i];
    if (!s.alive || !Place(s) || !replan[i]) continue;
    // A re-carve mid-chase should not make walkers halt for a frame.
    RequestMove(s, s.requested);
    // Place has just zeroed the velocity, so it is restored in both the slot and the crowd agent.
    // Agents that had no destination start at rest.
    s.velocity = carried[i];
    ToDt(carried[i], crowd->getEditableAgent(s.crowdIndex)->vel);
  }
}

// --- NavWorld ------------------------------------------------------------------------

NavWorld::NavWorld(const NavWorldDef& def) : impl_(std::make_unique<Impl>()) {
  impl_->def = def;
  impl_->def.maxAgents = std::max(1, def.maxAgents);
  // The floor equals the lower radius bound in Params, so the clamp there has a valid range.
  impl_->def.maxAgentRadius = std::max(0.05f, def.maxAgentRadius);
}
// Defined here because the header only declares Impl, and unique_ptr needs the full type to delete
// it.
NavWorld::~NavWorld() = default;

NavBuildReport NavWorld::Build(const NavBuildInput& input, const NavMeshSettings& settings) {
  impl_->input = input;
  impl_->settings = settings;
  return impl_->BuildMesh();
}

// Crowd and query point into the mesh, so they go first. RebuildRuntime then finds no mesh and
// only resets the agent slots.
void NavWorld::Clear() {
  impl_->crowd.reset();
  impl_->query.reset();
  impl_->mesh.Clear();
  impl_->input.Clear();
  impl_->RebuildRuntime();
}

// Tests the crowd, not the mesh, so it is also false when the mesh is there but the crowd or query
// failed to initialise.
bool NavWorld::hasMesh() const { return impl_->crowd != nullptr; }
const NavMesh& NavWorld::mesh() const { return impl_->mesh; }

void NavWorld::Step(float dt) {
  Impl& w = *impl_;
  // Runs before the dt check, so a pending re-carve happens even with a dt of 0. It may leave no
  // crowd, hence the test after it.
  if (w.recarvePending) w.BuildMesh();
  if (!w.crowd || !(dt > 0)) return;  // also refuses NaN

  // Kept between steps: a steady step allocates nothing.
  std::vector<NavPin>& pins = w.pins;
  pins.clear();
  for (NavAgentSlot& s : w.agents) {
    dtCrowdAgent* ag = w.CrowdAgent(s);
    if (!ag) continue;
    dtCrowdAgentParams p = w.Params(s.def);
    bool halt = s.stopped || s.def.speed <= 0;
    if (halt) {
      // Zeroing the velocities halts the agent at once; a maximum speed of 0 alone would let it
      // slow down at its acceleration.
      dtVset(ag->vel, 0, 0, 0);
      dtVset(ag->nvel, 0, 0, 0);
      dtVset(ag->dvel, 0, 0, 0);
    }
    bool brake = false;
    // The corners come from the last crowd update and cover only the near part of the path. The
    // end flag on the last one shows that their sum is the whole remaining way: 0.4 to the first
    // corner plus 0.5 to the end is 0.9, which brakes at a stopping distance of 1.
    if (!halt && s.hasDestination && s.def.stoppingDistance > 0 && ag->ncorners > 0 &&
        (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
      float d = dtVdist2D(ag->npos, &ag->cornerVerts[0]);
      for (int i = 1; i < ag->ncorners; ++i) d += dtVdist2D(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
      brake = d <= s.def.stoppingDistance;
    }
    // A braking agent keeps its velocity and slows at its acceleration: from 3.5 units/s at 8
    // units/s² that takes about 0.44 s.
    if (halt || brake) p.maxSpeed = 0;
    w.crowd->updateAgentParameters(s.crowdIndex, &p);
    if (!s.def.pushable && (!s.hasDestination || halt))
      pins.push_back({s.crowdIndex, FromDt(ag->npos), ag->corridor.getFirstPoly()});
  }

  w.crowd->update(dt, nullptr);
  w.Separate(dt);

  // Comes after both the update and Separate, so it undoes a shove from either. The corridor is
  // reset as well, or it would keep the shoved position.
  for (const NavPin& pin : pins) {
    dtCrowdAgent* ag = w.crowd->getEditableAgent(pin.index);
    float p[3];
    ToDt(pin.pos, p);
    dtVcopy(ag->npos, p);
    dtVset(ag->vel, 0, 0, 0);
    if (pin.ref) ag->corridor.reset(pin.ref, p);
  }

  for (NavAgentSlot& s : w.agents) {
    const dtCrowdAgent* ag = w.CrowdAgent(s);
    if (!ag) continue;
    s.def.position = FromDt(ag->npos);
    s.velocity = FromDt(ag->vel);
    const float planar = std::sqrt(s.velocity.x * s.velocity.x + s.velocity.z * s.velocity.z);
    // Below this speed the direction is mostly noise, so the agent keeps its facing.
    if (s.def.updateRotation && planar > 1e-3f) {
      // The arguments are x, then z, so that 0 faces +z and a velocity along +x gives 90.
      const float target = std::atan2(s.velocity.x, s.velocity.z) * Mathf::Rad2Deg;
      const float turn = Mathf::DeltaAngle(s.def.yaw, target);
      const float maxTurn = std::max(s.def.angularSpeed, 0.0f) * dt;
      // At 360 degrees/s and a dt of 0.02 a step turns at most 7.2 degrees, so facing 10 with a
      // target of 90 becomes 17.2.
      s.def.yaw = WrapYaw(s.def.yaw + Mathf::Clamp(turn, -maxTurn, maxTurn));
    }
  }
}

NavAgentId NavWorld::CreateAgent(const NavAgentDef& def) {
  Impl& w = *impl_;
  uint32_t index;
  if (!w.freeAgents.empty()) {
    // The lowest free slot, not the last freed: the crowd steps and eases
    // agents apart in slot order, so a level's agents must take the same
    // slots whatever agents came and went before it (a run resumed on a
    // level then moves as the uninterrupted run did, to the last bit).
    auto lowest = std::min_element(w.freeAgents.begin(), w.freeAgents.end());
    // Read before the last entry overwrites this place in the list.
    index = *lowest;
    *lowest = w.freeAgents.back();
    w.freeAgents.pop_back();
  } else {
    index = static_cast<uint32_t>(w.agents.size());
    w.agents.emplace_back();
  }
  NavAgentSlot& s = w.agents[index];
  // Taken before the slot is wiped. Each reuse raises it, which makes ids of the former agent
  // stale; the first agent in a slot gets 1.
  const uint32_t gen = s.generation + 1;
  s = NavAgentSlot{};
  s.generation = gen;
  s.alive = true;
  s.def = def;
  s.def.yaw = WrapYaw(def.yaw);
  // The result is ignored on purpose: an agent that finds no mesh or room keeps its id, and
  // SetEnabled, Warp or the next build tries again.
  w.Place(s);
  return {index, gen};
}

void NavWorld::DestroyAgent(NavAgentId id) {
  NavAgentSlot* s = impl_->Find(id);
  if (!s) return;
  impl_->Unplace(*s);
  s->alive = false;
  impl_->freeAgents.push_back(id.index);
}

bool NavWorld::IsValid(NavAgentId id) const { return impl_->Find(id) != nullptr; }

// Slots are reused but not erased, so the living agents are all slots less the free ones.
int NavWorld::agentCount() const { return static_cast<int>(impl_->agents.size() - impl_->freeAgents.size()); }

NavStatus NavWorld::SetEnabled(NavAgentId id, bool enabled) {
  NavAgentSlot* s = impl_->Find(id);
  if (!s) return NavStatus::InvalidAgent;
  // Stored first because Place refuses a disabled agent. Without a mesh the flag stays set, and
  // the next build places the agent.
  s->def.enabled = enabled;
  if (!enabled) {
    impl_->Unplace(*s);
    return NavStatus::Ok;
  }
  if (!impl_->crowd) return NavStatus::NoMesh;
  return impl_->Place(*s) ? NavStatus::Ok : NavStatus::NotFound;
}

bool NavWorld::isEnabled(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s && s->def.enabled;
}

bool NavWorld::isOnNavMesh(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s && s->crowdIndex >= 0;
}

// Moves the crowd agent's corridor at once, outside Step, so several calls between two steps add
// up. The path is kept and the steering velocity is not touched.
Vector3 NavWorld::Move(NavAgentId id, Vector3 delta) {
  NavAgentSlot* s = impl_->Find(id);
  if (!s) return {};
  dtCrowdAgent* ag = impl_->CrowdAgent(*s);
  if (!ag || !IsFinite(delta)) return s->def.position;
  float target[3];
  ToDt(FromDt(ag->npos) + delta, target);
  if (ag->corridor.movePosition(target, impl_->query.get(), &impl_->filter)) dtVcopy(ag->npos, ag->corridor.getPos());
  s->def.position = FromDt(ag->npos);
  return s->def.position;
}

NavStatus NavWorld::Warp(NavAgentId id, Vector3 point) {
  NavAgentSlot* s = impl_->Find(id);
  if (!s) return NavStatus::InvalidAgent;
  if (!IsFinite(point)) return NavStatus::NotFound;
  if (!s->def.enabled) {
    s->def.position = point;
    return NavStatus::Ok;
  }
  if (!impl_->crowd) {
    s->def.position = point;
    return NavStatus::NoMesh;
  }
  Vector3 snapped;
  // Looked up before Unplace, so a warp to a point off the mesh leaves the agent and its path as
  // they were.
  if (impl_->Nearest(point, snapped) == 0) return NavStatus::NotFound;
  impl_->Unplace(*s);
  s->def.position = snapped;
  return impl_->Place(*s) ? NavStatus::Ok : NavStatus::Failed;
}

NavStatus NavWorld::SetDestination(NavAgentId id, Vector3 point) {
  NavAgentSlot* s = impl_->Find(id);
  if (!s) return NavStatus::InvalidAgent;
  if (!s->def.enabled) return NavStatus::Disabled;
  if (!impl_->crowd) return NavStatus::NoMesh;
  // NotFound has two meanings here: the agent itself is off the mesh, or no walkable polygon lies
  // near the goal.
  if (s->crowdIndex < 0) return NavStatus::NotFound;
  return impl_->RequestMove(*s, point) ? NavStatus::Ok : NavStatus::NotFound;
}

// Velocity is not cleared, so a pushable agent slows at its acceleration instead of halting at
// once as with SetStopped.
void NavWorld::ResetPath(NavAgentId id) {
  NavAgentSlot* s = impl_->Find(id);
  if (!s) return;
  if (impl_->CrowdAgent(*s)) impl_->crowd->resetMoveTarget(s->crowdIndex);
  s->hasDestination = false;
  s->goalRef = 0;
}

void NavWorld::SetStopped(NavAgentId id, bool stopped) {
  if (NavAgentSlot* s = impl_->Find(id)) s->stopped = stopped;
}

bool NavWorld::isStopped(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s && s->stopped;
}

// Also true for a path that stops short of the goal; pathStatus tells the two apart.
bool NavWorld::hasPath(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  const dtCrowdAgent* ag = s ? impl_->CrowdAgent(*s) : nullptr;
  return ag && s->hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavWorld::pathPending(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  const dtCrowdAgent* ag = s ? impl_->CrowdAgent(*s) : nullptr;
  if (!ag || !s->hasDestination) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavStatus NavWorld::pathStatus(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  if (!s) return NavStatus::InvalidAgent;
  if (!s->def.enabled) return NavStatus::Disabled;
  const dtCrowdAgent* ag = impl_->CrowdAgent(*s);
  if (!ag) return impl_->crowd ? NavStatus::NotFound : NavStatus::NoMesh;
  if (!s->hasDestination || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavStatus::Failed;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return NavStatus::Ok;  // pending: not known yet
  // Reaching the goal needs the path to end in the goal's polygon and the crowd not to have marked
  // it partial.
  return ag->corridor.getLastPoly() == s->goalRef && !ag->partial ? NavStatus::Ok : NavStatus::Partial;
}

Vector3 NavWorld::destination(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  const dtCrowdAgent* ag = s ? impl_->CrowdAgent(*s) : nullptr;
  if (!ag || !s->hasDestination) return s ? s->def.position : Vector3{};
  // A finished plan may end short of the goal, so its own end is given; until then it is the
  // snapped goal that was requested.
  return ag->targetState == DT_CROWDAGENT_TARGET_VALID ? FromDt(ag->corridor.getTarget()) : FromDt(ag->targetPos);
}

float NavWorld::remainingDistance(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s ? impl_->RemainingDistance(*s) : 0;
}

Vector3 NavWorld::position(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s ? s->def.position : Vector3{};
}

Vector3 NavWorld::velocity(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s ? s->velocity : Vector3{};
}

float NavWorld::yaw(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s ? s->def.yaw : 0;
}

Quaternion NavWorld::rotation(NavAgentId id) const { return Quaternion::Euler(0, yaw(id), 0); }

void NavWorld::SetYaw(NavAgentId id, float degrees) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.yaw = WrapYaw(degrees);
}

float NavWorld::speed(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s ? s->def.speed : 0;
}

// Crowd parameters are pushed from the def at every Step, so setters only store.
void NavWorld::SetSpeed(NavAgentId id, float v) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.speed = v;
}
void NavWorld::SetAcceleration(NavAgentId id, float v) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.acceleration = v;
}
void NavWorld::SetAngularSpeed(NavAgentId id, float v) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.angularSpeed = v;
}
// At 0 or below, Step skips the braking test.
void NavWorld::SetStoppingDistance(NavAgentId id, float v) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.stoppingDistance = v;
}
// Stored as given and clamped only in Params: with the default limit of 1.5, a radius of 5 reads
// back as 5 from agentDef while the crowd uses 1.5.
void NavWorld::SetRadius(NavAgentId id, float v) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.radius = v;
}
void NavWorld::SetHeight(NavAgentId id, float v) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.height = v;
}
void NavWorld::SetUpdateRotation(NavAgentId id, bool on) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.updateRotation = on;
}
void NavWorld::SetPushable(NavAgentId id, bool on) {
  if (NavAgentSlot* s = impl_->Find(id)) s->def.pushable = on;
}

NavAgentDef NavWorld::agentDef(NavAgentId id) const {
  const NavAgentSlot* s = impl_->Find(id);
  return s ? s->def : NavAgentDef{};
}

}  // namespace engine
