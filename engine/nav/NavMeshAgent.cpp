/*
 * Ties an object's transform to an agent in the NavSystem's world. The settings live here and are
 * copied into the world when the agent is created, and after that by the setters. Around a step,
 * PullTransform carries hand moves into the world and PushTransform carries the agent's pose back.
 * _lastWritten and _written let the two tell a hand move from the agent's own write.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// Hand moves smaller than this are the agent's own writes read back through the hierarchy.
constexpr float kMovedEpsilon = 1e-4f;

// Null when there is no system or no agent yet, so callers need one check and then use their
// fallback value.
NavWorld* WorldOf(NavAgentId id) {
  NavSystem* sys = NavSystem::Get();
  return sys && id.valid() ? &sys->world() : nullptr;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() { Release(); }

// Works on the fields, not through the setters, so these values reach the world when EnsureAgent
// copies them into the def.
void NavMeshAgent::Serialize(Archive& ar) {
  ar("speed", _speed)("angularSpeed", _angularSpeed)("acceleration", _acceleration)(
      "stoppingDistance", _stoppingDistance)("radius", _radius)("height", _height)("updateRotation", _updateRotation)(
      "updatePosition", _updatePosition)("pushable", _pushable);
}

void NavMeshAgent::EnsureAgent() {
  if (_id.valid()) return;
  NavSystem* sys = NavSystem::Get();
  if (!sys) return;
  NavAgentDef def;
  def.position = transform()->position();
  def.yaw = transform()->eulerAngles().y;
  def.radius = _radius;
  def.height = _height;
  def.speed = _speed;
  def.acceleration = _acceleration;
  def.angularSpeed = _angularSpeed;
  def.stoppingDistance = _stoppingDistance;
  def.updateRotation = _updateRotation;
  def.pushable = _pushable;
  // Created switched off; OnEnable first warps it to the transform and then enables it.
  def.enabled = false;
  _id = sys->world().CreateAgent(def);
  sys->AddAgent(this);
  _registered = true;
}

void NavMeshAgent::Release() {
  // Makes a second call harmless. The system is looked up again below because it may already be
  // gone when the object is destroyed.
  if (!_registered) return;
  _registered = false;
  if (NavSystem* sys = NavSystem::Get()) {
    sys->RemoveAgent(this);
    sys->world().DestroyAgent(_id);
  }
  _id = {};
}

void NavMeshAgent::OnEnable() {
  EnsureAgent();
  NavWorld* w = WorldOf(_id);
  if (!w) return;
  // Wherever the object was put while the agent was off counts.
  w->Warp(_id, transform()->position());
  if (_updateRotation) w->SetYaw(_id, transform()->eulerAngles().y);
  w->SetEnabled(_id, true);
  // Forgets the position from before the pause, so PullTransform cannot take the difference for a
  // hand move.
  _written = false;
  PushTransform();
}

void NavMeshAgent::OnDisable() {
  if (NavWorld* w = WorldOf(_id)) w->SetEnabled(_id, false);
  _written = false;
}

void NavMeshAgent::PullTransform() {
  NavWorld* w = WorldOf(_id);
  if (!w || !_updatePosition || !_written || !isActiveAndEnabled()) return;
  const Vector3 p = transform()->position();
  // Compares squared lengths: a shift of 0.01 gives 1e-4, above the 1e-8 limit, and counts as a
  // hand move.
  if ((p - _lastWritten).sqrMagnitude() <= kMovedEpsilon * kMovedEpsilon) return;
  // Moved by hand: go there, keep heading for the same goal.
  const bool hadGoal = w->hasPath(_id) || w->pathPending(_id);
  // Read before the warp, which drops the path and its goal.
  const Vector3 goal = w->destination(_id);
  w->Warp(_id, p);
  if (hadGoal) w->SetDestination(_id, goal);
  // Without this the same hand move would be found again on the next call and warp the agent once
  // more.
  _lastWritten = p;
}

void NavMeshAgent::PushTransform() {
  NavWorld* w = WorldOf(_id);
  if (!w || !isActiveAndEnabled() || !w->isOnNavMesh(_id)) return;
  Transform* t = transform();
  if (_updatePosition) {
    const Vector3 p = w->position(_id);
    t->set_position(p);
    // Reads the value back instead of keeping p, since going through the parent's transform can
    // round it.
    _lastWritten = t->position();
    _written = true;
  }
  if (_updateRotation) t->set_rotation(w->rotation(_id));
}

void NavMeshAgent::set_speed(float v) {
  _speed = v;
  if (NavWorld* w = WorldOf(_id)) w->SetSpeed(_id, v);
}
void NavMeshAgent::set_angularSpeed(float v) {
  _angularSpeed = v;
  if (NavWorld* w = WorldOf(_id)) w->SetAngularSpeed(_id, v);
}
void NavMeshAgent::set_acceleration(float v) {
  _acceleration = v;
  if (NavWorld* w = WorldOf(_id)) w->SetAcceleration(_id, v);
}
void NavMeshAgent::set_stoppingDistance(float v) {
  _stoppingDistance = v;
  if (NavWorld* w = WorldOf(_id)) w->SetStoppingDistance(_id, v);
}
void NavMeshAgent::set_radius(float v) {
  _radius = v;
  if (NavWorld* w = WorldOf(_id)) w->SetRadius(_id, v);
}
void NavMeshAgent::set_height(float v) {
  _height = v;
  if (NavWorld* w = WorldOf(_id)) w->SetHeight(_id, v);
}
void NavMeshAgent::set_updateRotation(bool on) {
  _updateRotation = on;
  if (NavWorld* w = WorldOf(_id)) w->SetUpdateRotation(_id, on);
}
void NavMeshAgent::set_pushable(bool on) {
  _pushable = on;
  if (NavWorld* w = WorldOf(_id)) w->SetPushable(_id, on);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavWorld* w = WorldOf(_id);
  return w && Succeeded(w->SetDestination(_id, target));
}
Vector3 NavMeshAgent::destination() const {
  NavWorld* w = WorldOf(_id);
  // Without an agent the object's own position stands in, so the goal reads as already reached.
  return w ? w->destination(_id) : transform()->position();
}
void NavMeshAgent::ResetPath() {
  if (NavWorld* w = WorldOf(_id)) w->ResetPath(_id);
}
bool NavMeshAgent::isStopped() const {
  NavWorld* w = WorldOf(_id);
  return w && w->isStopped(_id);
}
void NavMeshAgent::set_isStopped(bool stopped) {
  if (NavWorld* w = WorldOf(_id)) w->SetStopped(_id, stopped);
}
bool NavMeshAgent::hasPath() const {
  NavWorld* w = WorldOf(_id);
  return w && w->hasPath(_id);
}
bool NavMeshAgent::pathPending() const {
  NavWorld* w = WorldOf(_id);
  return w && w->pathPending(_id);
}
NavStatus NavMeshAgent::pathStatus() const {
  NavWorld* w = WorldOf(_id);
  return w ? w->pathStatus(_id) : NavStatus::InvalidAgent;
}
float NavMeshAgent::remainingDistance() const {
  NavWorld* w = WorldOf(_id);
  return w ? w->remainingDistance(_id) : 0.0f;
}
Vector3 NavMeshAgent::velocity() const {
  NavWorld* w = WorldOf(_id);
  return w ? w->velocity(_id) : Vector3::zero();
}
bool NavMeshAgent::isOnNavMesh() const {
  NavWorld* w = WorldOf(_id);
  return w && w->isOnNavMesh(_id);
}
Vector3 NavMeshAgent::nextPosition() const {
  NavWorld* w = WorldOf(_id);
  return w ? w->position(_id) : transform()->position();
}

void NavMeshAgent::Move(Vector3 delta) {
  NavWorld* w = WorldOf(_id);
  if (!w || !isActiveAndEnabled()) return;
  // Takes in a pending hand move first; otherwise the write below would overwrite it with the
  // agent's old position.
  PullTransform();
  w->Move(_id, delta);
  if (_updatePosition && w->isOnNavMesh(_id)) {
    transform()->set_position(w->position(_id));
    // Recorded as the agent's own write, so the next PullTransform does not warp and drop the
    // path.
    _lastWritten = transform()->position();
    _written = true;
  }
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavWorld* w = WorldOf(_id);
  if (!w) {
    // Not created yet (before the first enable): the transform is where it will start.
    transform()->set_position(position);
    return false;
  }
  const NavStatus s = w->Warp(_id, position);
  if (isActiveAndEnabled()) {
    // PushTransform sets this again only if the agent is on the mesh; until then no hand move is
    // looked for.
    _written = false;
    PushTransform();
  } else {
    // OnEnable warps to the transform's position, so storing the point there makes the agent start
    // from it.
    transform()->set_position(position);
  }
  return Succeeded(s);
}

}  // namespace engine
