/*
 * Runs one particle system through time: it emits particles, ages and moves them, bounces them off
 * colliders and reports the hits. Step, Simulate and a prewarmed Restart all lead to Advance,
 * which first updates the living particles and then spawns new ones through EmitOverInterval and
 * EmitOne. Three flags steer this: emitting_ covers emission alone, playing_ outlasts it until the
 * last particle is gone, and paused_ makes Step do nothing. Collision events are kept until the
 * next Advance, so they have to be read between steps.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleCapacity.h"
#include "engine/fx/ParticleShape.h"

namespace engine::fx {

namespace {

// Per-particle random channels for over-lifetime settings.
// (7 and 8 are taken by the texture sheet in ParticleVertices.cpp.)
enum Channel : uint32_t { kVelX = 1, kVelY, kVelZ, kColor, kSize, kRotation };

constexpr float kMinDuration = 0.05f;        // seconds; keeps a cycle from being empty
constexpr float kSurfaceLift = 1e-3f;        // units
constexpr float kMinBurstInterval = 0.001f;  // seconds; bounds the firings looked at per step

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemDef def, uint64_t seed) : def_(std::move(def)), seed_(seed), rng_(seed) {
  ReserveForDefinition();
}

void ParticleSystem::ReserveForDefinition() {
  const size_t n = ParticleCapacity(def_);
  particles_.reserve(n);
  if (!def_.collision.enabled) return;
  prevScratch_.reserve(n);
  curScratch_.reserve(n);
  hitDone_.reserve(n);
  hitScratch_.reserve(n);
  if (def_.collision.sendCollisionMessages) {
    events_.reserve(n);
    // Distinct objects hit in one step; a handful even in a crowd.
    pendingOwners_.reserve(std::min<size_t>(n, 16));
  }
}

void ParticleSystem::SetSeed(uint64_t seed) {
  seed_ = seed;
  rng_.Seed(seed);
}

void ParticleSystem::SetTransform(Vector3 position, Quaternion rotation, Vector3 lossyScale) {
  position_ = position;
  rotation_ = rotation;
  scale_ = lossyScale;
}

// The pointer is borrowed, so a child must be removed before it is destroyed. The links must not
// form a loop, since Play, Stop, Pause, Clear and Simulate recurse through children_; a direct
// self-link, a null or a duplicate is ignored here.
void ParticleSystem::AddChild(ParticleSystem* child) {
  if (child && child != this && std::find(children_.begin(), children_.end(), child) == children_.end())
    children_.push_back(child);
}

void ParticleSystem::RemoveChild(ParticleSystem* child) { std::erase(children_, child); }

void ParticleSystem::AddSubEmitter(SubEmitterTrigger trigger, ParticleSystem* system, int count) {
  // A system cannot be its own sub-emitter: RemoveDead fires while looping over particles_, and
  // emitting into that same vector could reallocate it mid-loop.
  if (system && system != this && count > 0) subEmitters_.push_back({trigger, system, count});
}

// --- Playback ---------------------------------------------------------------

void ParticleSystem::Restart() {
  // Living particles and the state of rng_ carry over, so a replay continues the random sequence
  // unless SetSeed is called first.
  playing_ = true;
  paused_ = false;
  emitting_ = true;
  time_ = 0;
  rateAccumulator_ = 0;
  distanceAccumulator_ = 0;
  hasLastEmitterPosition_ = false;
  delayRemaining_ = std::max(0.0f, def_.startDelay.Evaluate(0, rng_.Value01()));
  if (def_.looping && def_.prewarm) {
    // A prewarmed system starts mid-flow, as if it had always been running;
    // the hits of that imagined past are not reported.
    delayRemaining_ = 0;
    ParticleCollisionQuery* query = query_;
    query_ = nullptr;
    for (float left = std::max(def_.duration, kMinDuration); left > 0.0f; left -= kSimulateStep)
      Advance(std::min(left, kSimulateStep));
    query_ = query;
    events_.clear();
    pendingOwners_.clear();
  }
}

void ParticleSystem::Play(bool withChildren) {
  if (paused_) {
    paused_ = false;
  } else if (!playing_ || !emitting_) {
    // Play on a system that is already emitting changes nothing; one stopped with particles still
    // in flight gets a fresh cycle and keeps them.
    Restart();
  }
  if (withChildren)
    for (ParticleSystem* c : children_) c->Play(true);
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  emitting_ = false;
  paused_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  // With particles still in flight playing_ stays set, and Advance drops it once the last one has
  // died.
  if (particles_.empty()) playing_ = false;
  if (withChildren)
    for (ParticleSystem* c : children_) c->Stop(true, behavior);
}

void ParticleSystem::Pause(bool withChildren) {
  if (playing_) paused_ = true;
  if (withChildren)
    for (ParticleSystem* c : children_) c->Pause(true);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (!emitting_) playing_ = false;
  if (withChildren)
    for (ParticleSystem* c : children_) c->Clear(true);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  if (restart) {
    particles_.clear();
    Restart();
  } else if (!playing_) {
    Restart();
  }
  // Each Advance clears events_, so after a long Simulate only the hits of the final sub-step can
  // be read.
  for (float left = t; left > 0.0f; left -= kSimulateStep) Advance(std::min(left, kSimulateStep));
  if (withChildren)
    for (ParticleSystem* c : children_) c->Simulate(t, true, restart);
}

void ParticleSystem::Step(float dt) {
  if (paused_ || dt <= 0.0f) return;
  // Emit can add particles to a system that is not playing, and those still need moving, so both
  // conditions must hold before the step is skipped. Clearing events_ keeps old hits from being
  // read again.
  if (!playing_ && particles_.empty()) {
    events_.clear();
    return;
  }
  Advance(dt);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (withChildren)
    for (const ParticleSystem* c : children_)
      if (c->IsAlive(true)) return true;
  return false;
}

// --- Simulation ---------------------------------------------------------------

float ParticleSystem::SizeScale() const {
  if (def_.scalingMode != ScalingMode::Hierarchy) return 1.0f;
  return std::max({std::fabs(scale_.x), std::fabs(scale_.y), std::fabs(scale_.z)});
}

float ParticleSystem::CycleFraction() const { return Mathf::Clamp01(time_ / std::max(def_.duration, kMinDuration)); }

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  // The system's scale is already baked into local positions at birth, so only rotation and
  // translation are left to apply.
  return def_.simulationSpace == SimulationSpace::World ? p.position : position_ + rotation_ * p.position;
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const {
  Vector3 v = p.velocity + p.animatedVelocity;
  return def_.simulationSpace == SimulationSpace::World ? v : rotation_ * v;
}

void ParticleSystem::Advance(float dt) {
  events_.clear();
  pendingOwners_.clear();

  // Living particles move before new ones are spawned. EmitOne ages newborns by their own share of
  // the step, so updating them here as well would age them twice.
  UpdateParticles(dt);

  if (playing_ && emitting_) {
    float remaining = dt;
    if (delayRemaining_ > 0.0f) {
      float used = std::min(delayRemaining_, remaining);
      delayRemaining_ -= used;
      remaining -= used;
    }
    float perUnit = def_.emission.rateOverDistance.Evaluate(CycleFraction(), rng_.Value01());
    if (remaining > 0.0f && def_.emission.enabled && perUnit > 0.0f && hasLastEmitterPosition_) {
      // At 2 particles per unit, a move of 0.75 units adds 1.5: one particle is emitted now and
      // 0.5 waits for later movement.
      distanceAccumulator_ += Vector3::Distance(position_, lastEmitterPosition_) * perUnit;
      for (; distanceAccumulator_ >= 1.0f; distanceAccumulator_ -= 1.0f) EmitOne(0);
    }
    float duration = std::max(def_.duration, kMinDuration);
    // Splits the step at cycle ends. With a duration of 1, a clock at 0.9 and 0.25 remaining, a
    // looping system emits over 0.9 to 1 with a tail of 0.15, wraps to 0, then emits over 0 to
    // 0.15.
    while (remaining > 0.0f) {
      float t0 = time_;
      float left = duration - t0;
      if (remaining < left) {
        // Consumed whole: subtracting the rounded segment could leave a residue
        // too small to ever move the clock.
        time_ = t0 + remaining;
        EmitOverInterval(t0, time_, 0);
        remaining = 0;
      } else {
        remaining -= left;
        EmitOverInterval(t0, duration, remaining);
        time_ = duration;
      }
      if (time_ >= duration) {
        if (!def_.looping) {
          emitting_ = false;
          break;
        }
        time_ = 0;
      }
    }
  }
  // Updated even when nothing was emitted, so distance covered during the start delay is not paid
  // out afterwards.
  lastEmitterPosition_ = position_;
  hasLastEmitterPosition_ = true;

  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

  // Last, because a listener may stop or clear this system.
  if (onCollision_)
    for (uint64_t owner : pendingOwners_) onCollision_(owner);
}

void ParticleSystem::EmitOverInterval(float t0, float t1, float tailAfter) {
  if (!def_.emission.enabled || t1 <= t0) return;
  float duration = std::max(def_.duration, kMinDuration);

  for (const Burst& b : def_.emission.bursts) {
    int cycles = b.cycles;
    float interval = b.interval > 0.0f ? std::max(b.interval, kMinBurstInterval) : b.interval;
    if (interval <= 0.0f) {
      // All firings at once.
      interval = duration;
      cycles = std::max(1, cycles);
    }
    // Skips firings that earlier intervals handled: with b.time 0, interval 0.5 and t0 = 0.6,
    // ceil(1.2) gives 2, so the next firing is at 1.0. The interval includes t0 but not t1, so a
    // firing exactly at t1 falls to the following call.
    int first = t0 > b.time ? static_cast<int>(std::ceil((t0 - b.time) / interval)) : 0;
    for (int c = first; cycles == 0 || c < cycles; ++c) {
      float fire = b.time + c * interval;
      if (fire >= t1 || fire >= duration) break;
      if (fire < t0) continue;
      if (b.probability < 1.0f && rng_.Value01() >= b.probability) continue;
      int count = rng_.RangeInclusive(b.minCount, b.maxCount);
      // Firings without an interval merge into one: 3 cycles of 10 become 30 particles, sharing a
      // single probability roll and a single count draw.
      if (b.interval <= 0.0f && b.cycles > 1) count *= b.cycles;
      for (int i = 0; i < count; ++i) EmitOne(t1 - fire + tailAfter);
      if (b.interval <= 0.0f) break;
    }
  }

  float rate = def_.emission.rateOverTime.Evaluate(t0 / duration, rng_.Value01());
  if (rate <= 0.0f) return;
  // More than the cap could never be alive at once; don't count them one by one.
  rateAccumulator_ = std::min(rateAccumulator_ + rate * (t1 - t0), static_cast<float>(std::max(def_.maxParticles, 1)));
  // At rate 10 over 0.25 s from an empty accumulator, 2.5 yields two particles, aged 0.15 s and
  // 0.05 s at t1, and 0.5 carries over to the next call.
  while (rateAccumulator_ >= 1.0f) {
    rateAccumulator_ -= 1.0f;
    // The moment the count crossed a whole particle, so steady streams stay evenly spaced.
    float born = t1 - rateAccumulator_ / rate;
    EmitOne(std::max(0.0f, t1 - born) + tailAfter);
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(0);
}

void ParticleSystem::EmitAt(Vector3 worldPosition, int count) {
  for (int i = 0; i < count; ++i) EmitOne(0, &worldPosition);
}

void ParticleSystem::EmitOne(float preAdvance, const Vector3* worldPosition) {
  if (static_cast<int>(particles_.size()) >= def_.maxParticles) return;
  float cf = CycleFraction();
  Particle p;
  // The order of the draws from rng_ here is part of what a seed means; adding or moving one
  // changes every later particle of a seeded effect.
  p.randomSeed = rng_.NextU32();
  p.startLifetime = def_.startLifetime.Evaluate(cf, rng_.Value01());
  float speed = def_.startSpeed.Evaluate(cf, rng_.Value01());
  p.startSize = def_.startSize.Evaluate(cf, rng_.Value01()) * SizeScale();
  p.rotation = def_.startRotation.Evaluate(cf, rng_.Value01());
  p.startColor = def_.startColor.Evaluate(cf, rng_.Value01());
  ShapeSample s = SampleShape(def_.shape, rng_);
  if (p.startLifetime <= 0.0f) return;

  Vector3 local = Vector3::Scale(s.position, scale_);
  bool world = def_.simulationSpace == SimulationSpace::World;
  // Sub-emissions spread the shape around the parent particle instead of the system.
  if (worldPosition)
    local += rotation_.inverse() * (*worldPosition - position_) - Vector3::Scale(def_.shape.position, scale_);
  p.position = world ? position_ + rotation_ * local : local;
  p.velocity = (world ? rotation_ * s.direction : s.direction) * speed;

  // Pre-aging moves the particle in a straight line at its start velocity; gravity and velocity
  // over lifetime begin with its first UpdateParticles.
  p.position += p.velocity * preAdvance;
  p.remainingLifetime = p.startLifetime - preAdvance;
  if (p.remainingLifetime <= 0.0f) return;
  ApplyOverLifetime(p);
  particles_.push_back(p);
  if (!subEmitters_.empty()) FireSubEmitters(SubEmitterTrigger::Birth, WorldPosition(p));
}

void ParticleSystem::ApplyOverLifetime(Particle& p) const {
  float t = p.normalizedAge();
  p.size = p.startSize;
  // Hashing the particle's seed with a channel gives the same pick on every step. A draw from rng_
  // would make the size flicker between its random ends.
  if (def_.sizeOverLifetime.enabled) p.size *= def_.sizeOverLifetime.size.Evaluate(t, FxHash01(p.randomSeed, kSize));
  p.color = p.startColor;
  if (def_.colorOverLifetime.enabled)
    p.color = p.color * def_.colorOverLifetime.color.Evaluate(t, FxHash01(p.randomSeed, kColor));
}

void ParticleSystem::UpdateParticles(float dt) {
  for (Particle& p : particles_) p.remainingLifetime -= dt;
  RemoveDead();

  bool collide = def_.collision.enabled && query_ && !particles_.empty();
  if (collide) {
    // Must follow RemoveDead: hits are reported by index, so prevScratch_, curScratch_ and
    // particles_ have to line up until Collide is done.
    prevScratch_.clear();
    for (const Particle& p : particles_) prevScratch_.push_back(WorldPosition(p));
  }

  bool world = def_.simulationSpace == SimulationSpace::World;
  Vector3 gravity = def_.gravity * def_.gravityModifier;
  if (!world) gravity = rotation_.inverse() * gravity;
  const VelocityOverLifetimeDef& vol = def_.velocityOverLifetime;
  Quaternion volToSim = Quaternion::identity();
  if (vol.space != def_.simulationSpace) volToSim = world ? rotation_ : rotation_.inverse();

  for (Particle& p : particles_) {
    float t = p.normalizedAge();
    p.velocity += gravity * dt;
    if (vol.enabled) {
      Vector3 v{vol.x.Evaluate(t, FxHash01(p.randomSeed, kVelX)), vol.y.Evaluate(t, FxHash01(p.randomSeed, kVelY)),
                vol.z.Evaluate(t, FxHash01(p.randomSeed, kVelZ))};
      // Replaced each step instead of added to p.velocity, so the curve sets a velocity and does
      // not pile up like an acceleration.
      p.animatedVelocity = volToSim * v;
    }
    p.position += (p.velocity + p.animatedVelocity) * dt;
    if (def_.rotationOverLifetime.enabled)
      p.rotation += def_.rotationOverLifetime.angularVelocity.Evaluate(t, FxHash01(p.randomSeed, kRotation)) * dt;
    ApplyOverLifetime(p);
  }

  if (collide) {
    Collide();
    RemoveDead();
  }
}

void ParticleSystem::Collide() {
  const CollisionDef& col = def_.collision;
  size_t n = particles_.size();
  curScratch_.clear();
  float maxSize = 0;
  for (const Particle& p : particles_) {
    curScratch_.push_back(WorldPosition(p));
    maxSize = std::max(maxSize, p.size);
  }
  // One radius serves the whole batch, taken from the largest particle: with sizes 0.2 and 1 and a
  // radiusScale of 1, both are swept at 0.5.
  float radius = 0.5f * maxSize * col.radiusScale;
  hitScratch_.clear();
  query_->Collide(prevScratch_.data(), curScratch_.data(), n, radius, col.collidesWith, hitScratch_);
  if (hitScratch_.empty()) return;

  bool world = def_.simulationSpace == SimulationSpace::World;
  Quaternion toSim = world ? Quaternion::identity() : rotation_.inverse();
  hitDone_.assign(n, false);
  for (const ParticleHit& hit : hitScratch_) {
    // Each particle responds to one hit per step, so a repeated or out-of-range index is dropped.
    if (hit.particle >= n || hitDone_[hit.particle]) continue;
    hitDone_[hit.particle] = true;
    Particle& p = particles_[hit.particle];
    if (col.sendCollisionMessages) {
      // Recorded before the bounce below alters p.velocity, so readers see the velocity at impact.
      events_.push_back({hit.owner, hit.point, hit.normal, WorldVelocity(p), hit.particle});
      // Owners are kept unique, so onCollision_ runs once per object and step however many
      // particles struck it.
      if (std::find(pendingOwners_.begin(), pendingOwners_.end(), hit.owner) == pendingOwners_.end())
        pendingOwners_.push_back(hit.owner);
    }
    if (col.killOnHit || col.lifetimeLoss >= 1.0f) {
      p.remainingLifetime = 0;
    } else {
      // The loss is a share of the full lifetime, not of what remains: 0.25 of a 4 s particle
      // takes 1 s at each hit.
      p.remainingLifetime -= col.lifetimeLoss * p.startLifetime;
      Vector3 v = world ? p.velocity : rotation_ * p.velocity;
      float into = Vector3::Dot(v, hit.normal);
      if (into < 0.0f) {
        Vector3 normalPart = hit.normal * into;
        // Removes the part heading into the surface and returns it scaled by bounce. With v = (3,
        // -4, 0), an upward normal, bounce 0.5 and dampen 0.1, that gives (3, 2, 0) and then (2.7,
        // 1.8, 0).
        v = (v - normalPart - normalPart * col.bounce) * (1.0f - col.dampen);
      }
      p.velocity = toSim * v;
      // A hair off the surface, so the next sweep starts outside the collider.
      Vector3 rest = hit.point + hit.normal * kSurfaceLift;
      p.position = world ? rest : toSim * (rest - position_);
    }
    // A particle that dies from the hit sets off Collision emitters here and Death emitters in the
    // RemoveDead that follows.
    if (!subEmitters_.empty()) FireSubEmitters(SubEmitterTrigger::Collision, hit.point);
  }
}

// Death emitters fire before the erase, while the positions still exist. Stop and Clear empty
// particles_ directly, so particles removed that way set off no Death emission.
void ParticleSystem::RemoveDead() {
  bool deathEmitters = std::any_of(subEmitters_.begin(), subEmitters_.end(),
                                   [](const SubEmitter& s) { return s.trigger == SubEmitterTrigger::Death; });
  if (deathEmitters)
    for (const Particle& p : particles_)
      if (p.remainingLifetime <= 0.0f) FireSubEmitters(SubEmitterTrigger::Death, WorldPosition(p));
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

// The target system need not be playing, as EmitAt adds particles regardless; its own Birth
// emitters fire in turn, so chains of systems work.
void ParticleSystem::FireSubEmitters(SubEmitterTrigger trigger, Vector3 worldPosition) {
  for (const SubEmitter& s : subEmitters_)
    if (s.trigger == trigger) s.system->EmitAt(worldPosition, s.count);
}

// Replaces the contents of out, so a caller cannot gather several owners into one list.
size_t ParticleSystem::GetCollisionEvents(uint64_t owner, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (const ParticleCollisionEvent& e : events_)
    if (e.owner == owner) out.push_back(e);
  return out.size();
}

}  // namespace engine::fx
