#pragma once
// Everything that defines a particle system, filled from effect data and handed
// to the ParticleSystem constructor. Grouped the way artists tune them.

#include <cstdint>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Math.h"
#include "engine/fx/FxCurve.h"
#include "engine/fx/Gradient.h"

namespace engine {

enum class SimulationSpace : uint8_t {
  Local,  // particles move with the system's transform
  World,  // particles stay where they were emitted
};

enum class ScalingMode : uint8_t {
  Hierarchy,  // the transform's scale affects shape and particle size
  Shape,      // only the shape is scaled; sizes stay as authored
};

enum class ShapeType : uint8_t {
  Sphere,      // emits outward in all directions
  Hemisphere,  // the +z half of a sphere
  Cone,        // base disc in the xy plane, opening toward +z
  Box,         // anywhere in the box, emitting toward +z
  Circle,      // disc in the xy plane, emitting outward in the plane
  Edge,        // a line along x from -radius to +radius, emitting toward +y
  Point,       // the origin, emitting toward +z
};

struct ShapeDef {
  bool enabled = true;  // off: every particle starts at the origin heading +z
  ShapeType type = ShapeType::Cone;
  float radius = 1;                 // units (sphere, hemisphere, cone base, circle, half edge length)
  float radiusThickness = 1;        // 0 = surface/rim only, 1 = whole volume/area
  float angle = 25;                 // degrees, cone opening half-angle (0..90)
  float arc = 360;                  // degrees, circle and cone arc
  Vector3 boxSize{1, 1, 1};         // units, full extents of the box
  Vector3 position;                 // units, offset of the shape in the system's space
  Vector3 rotation;                 // degrees, Euler rotation of the shape
  Vector3 scale{1, 1, 1};           // the shape's own scale
  float randomDirectionAmount = 0;  // 0..1, blend of the shape's direction toward a random one
  void Serialize(Archive& ar) {
    ar("enabled", enabled)("type", type)("radius", radius)("radiusThickness", radiusThickness)("angle", angle)(
        "arc", arc)("boxSize", boxSize)("position", position)("rotation", rotation)("scale", scale)(
        "randomDirectionAmount", randomDirectionAmount);
  }
};

struct Burst {
  float time = 0;     // seconds into the system's cycle
  int minCount = 30;  // particles per firing, drawn between min and max (inclusive)
  int maxCount = 30;
  int cycles = 1;          // firings per system cycle; 0 = every interval until the cycle ends
  float interval = 0.01f;  // seconds between firings
  float probability = 1;   // 0..1, chance that a firing happens
  void Serialize(Archive& ar) {
    ar("time", time)("minCount", minCount)("maxCount", maxCount)("cycles", cycles)("interval", interval)("probability",
                                                                                                         probability);
  }
};

struct EmissionDef {
  bool enabled = true;
  MinMaxCurve rateOverTime{10};     // particles/s, curves over the system's cycle
  MinMaxCurve rateOverDistance{0};  // particles per unit the emitter moves
  std::vector<Burst> bursts;
  void Serialize(Archive& ar) {
    ar("enabled", enabled)("rateOverTime", rateOverTime)("rateOverDistance", rateOverDistance)("bursts", bursts);
  }
};

struct VelocityOverLifetimeDef {
  bool enabled = false;
  MinMaxCurve x{0}, y{0}, z{0};  // units/s added to the particle's motion, over its life
  SimulationSpace space = SimulationSpace::Local;
  void Serialize(Archive& ar) { ar("enabled", enabled)("x", x)("y", y)("z", z)("space", space); }
};

struct ColorOverLifetimeDef {
  bool enabled = false;
  MinMaxGradient color;  // multiplies the start colour, over the particle's life
  void Serialize(Archive& ar) { ar("enabled", enabled)("color", color); }
};

struct SizeOverLifetimeDef {
  bool enabled = false;
  MinMaxCurve size = MinMaxCurve::FromCurve(AnimationCurve::Linear(0, 1, 1, 0));  // factor on the start size
  void Serialize(Archive& ar) { ar("enabled", enabled)("size", size); }
};

struct RotationOverLifetimeDef {
  bool enabled = false;
  MinMaxCurve angularVelocity{45};  // degrees/s about the view axis
  void Serialize(Archive& ar) { ar("enabled", enabled)("angularVelocity", angularVelocity); }
};

struct CollisionDef {
  bool enabled = false;
  uint32_t collidesWith = 0xFFFFFFFFu;  // layer mask passed to the query
  float radiusScale = 1;                // collision radius = half the particle size × this
  float lifetimeLoss = 0;               // 0..1 of the start lifetime lost per hit; 1 kills
  bool killOnHit = false;               // remove the particle on its first hit
  float bounce = 1;                     // 0..1, share of the normal speed kept after a hit
  float dampen = 0;                     // 0..1, share of the speed lost after a hit
  bool sendCollisionMessages = false;   // record events and tell the listener
  void Serialize(Archive& ar) {
    ar("enabled", enabled)("collidesWith", collidesWith)("radiusScale", radiusScale)("lifetimeLoss", lifetimeLoss)(
        "killOnHit", killOnHit)("bounce", bounce)("dampen", dampen)("sendCollisionMessages", sendCollisionMessages);
  }
};

struct TextureSheetDef {
  bool enabled = false;
  int tilesX = 1, tilesY = 1;  // frames laid out left to right, top row first
  MinMaxCurve frameOverTime = MinMaxCurve::FromCurve(AnimationCurve::Linear(0, 0, 1, 1));  // 0..1 of all frames
  MinMaxCurve startFrame{0};  // frames, added before wrapping
  float cycles = 1;           // times the sheet plays over a particle's life
  void Serialize(Archive& ar) {
    ar("enabled", enabled)("tilesX", tilesX)("tilesY", tilesY)("frameOverTime", frameOverTime)(
        "startFrame", startFrame)("cycles", cycles);
  }
};

enum class ParticleRenderMode : uint8_t {
  Billboard,            // faces the camera
  StretchedBillboard,   // long along its velocity, turned toward the camera
  HorizontalBillboard,  // lies flat, facing up
};

struct ParticleRenderDef {
  ParticleRenderMode mode = ParticleRenderMode::Billboard;
  float lengthScale = 2;  // stretched: length as a multiple of the size
  float speedScale = 0;   // stretched: extra length per unit/s of speed
  void Serialize(Archive& ar) { ar("mode", mode)("lengthScale", lengthScale)("speedScale", speedScale); }
};

struct ParticleSystemDef {
  // Main
  float duration = 5;  // seconds, length of one cycle
  bool looping = true;
  bool prewarm = false;          // looping only: start as if one cycle had already run
  MinMaxCurve startDelay{0};     // seconds before the first emission
  MinMaxCurve startLifetime{5};  // seconds
  MinMaxCurve startSpeed{5};     // units/s along the shape's direction
  MinMaxCurve startSize{1};      // units
  MinMaxCurve startRotation{0};  // degrees
  MinMaxGradient startColor;
  float gravityModifier = 0;      // multiple of `gravity`
  Vector3 gravity{0, -9.81f, 0};  // units/s², world
  SimulationSpace simulationSpace = SimulationSpace::Local;
  ScalingMode scalingMode = ScalingMode::Hierarchy;
  bool playOnAwake = true;  // for the component layer; the system itself starts stopped
  int maxParticles = 1000;

  EmissionDef emission;
  ShapeDef shape;
  VelocityOverLifetimeDef velocityOverLifetime;
  ColorOverLifetimeDef colorOverLifetime;
  SizeOverLifetimeDef sizeOverLifetime;
  RotationOverLifetimeDef rotationOverLifetime;
  CollisionDef collision;
  TextureSheetDef textureSheet;
  ParticleRenderDef renderer;

  void Serialize(Archive& ar) {
    ar("duration", duration)("looping", looping)("prewarm", prewarm)("startDelay", startDelay)(
        "startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize)(
        "startRotation", startRotation)("startColor", startColor)("gravityModifier", gravityModifier)(
        "gravity", gravity)("simulationSpace", simulationSpace)("scalingMode", scalingMode)("playOnAwake", playOnAwake)(
        "maxParticles", maxParticles)("emission", emission)("shape", shape)(
        "velocityOverLifetime", velocityOverLifetime)("colorOverLifetime", colorOverLifetime)(
        "sizeOverLifetime", sizeOverLifetime)("rotationOverLifetime", rotationOverLifetime)("collision", collision)(
        "textureSheet", textureSheet)("renderer", renderer);
  }
};

}  // namespace engine
