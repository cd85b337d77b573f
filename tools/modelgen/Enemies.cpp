// Enemy models, one per enemy kind. Each family has its own silhouette (a
// mushroom, a ghost, a bird...), each kind its own palette; bosses are the
// family shape scaled up, rig included, with a crown or horns. Pieces are bound rigidly to
// the generic enemy rig: feet to Root, the trunk to Body, the face to Head.

#include <functional>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/EnemyParts.h"
#include "tools/modelgen/Rig.h"

namespace modelgen {
namespace {

using namespace enemy;

using Shape = std::function<void(MeshBuilder&, const Palette&)>;

// Bind and Paint stay in force for the pieces that follow, here and in the other shapes, so the
// order of calls decides which joint and colour a piece gets. Eyes changes the paint as it draws,
// which is why the cap is painted again after it. The eyes sit on the stem and so follow Body,
// while the cap and its spots follow Head.
void Mushroom(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(p.accent));
  for (float s : {-1.0f, 1.0f}) Ellipsoid(b, {s * 0.13f, 0.06f, 0.05f}, {0.1f, 0.07f, 0.13f}, 8, 5);
  b.Bind(kBody).Paint(Hex(0xFFF1D6));
  b.Place({0, 0.05f, 0});
  b.Cylinder(0.27f, 0.22f, 0.45f, 12);
  // Big eyes on the stem, under a cap tipped back so the face shows from the camera above.
  Eyes(b, {0, 0.3f, 0.25f}, 0.2f, 0.065f, p.eye);
  b.Bind(kHead).Paint(Hex(p.main));
  // Minus 20 degrees about x swings the up axis towards negative z, away from the side the eyes
  // look to. The dome's axis and the spots share this rotation and must keep doing so, or the
  // spots leave the cap.
  const Quaternion tip = Quaternion::Euler(-20, 0, 0);
  const Vector3 capBase{0, 0.47f, -0.04f};
  Dome(b, capBase, 0.44f, -12.0f, tip * Vector3::up(), 14, 5, {1, 0.75f, 1});
  b.Paint(Hex(p.second));
  // The offset d is written for an upright cap and then tipped. At 0.29 from the axis, a dome of
  // radius 0.44 flattened to 0.75 is 0.75 * 0.331 = 0.248 high, so a height of 0.25 puts the ring
  // of spots on its surface.
  for (int i = 0; i < 6; ++i) {
    float a = 60.0f * static_cast<float>(i) * Mathf::Deg2Rad + 0.3f;
    Vector3 d{std::cos(a) * 0.29f, 0.25f, std::sin(a) * 0.29f};
    Ellipsoid(b, capBase + tip * d, {0.08f, 0.05f, 0.08f}, 6, 4, tip);
  }
  // The top spot sits 0.44 * 0.75 = 0.33 up the tipped axis, the height of the flattened dome; a
  // new cap radius or height scale has to be carried over here and to the ring.
  Ellipsoid(b, capBase + tip * Vector3(0, 0.33f, 0), {0.09f, 0.04f, 0.09f}, 6, 4, tip);
}

void Ghost(MeshBuilder& b, const Palette& p) {
  b.Bind(kBody).Paint(Hex(p.main));
  // Teardrop body with a wavy hem, floating above the ground.
  const std::vector<Vector2> profile = {{0.0f, 0.72f}, {0.2f, 0.74f},  {0.33f, 0.9f}, {0.36f, 1.1f},
                                        {0.3f, 1.32f}, {0.16f, 1.44f}, {0.0f, 1.47f}};
  // The profile is written 0.3 higher than it is wanted: its lowest point of 0.72 ends up at 0.42
  // and its top of 1.47 at 1.17. The hem, arms and face below use heights that already allow for
  // this shift.
  b.Place({0, -0.3f, 0});
  b.Lathe(profile, 12);
  for (int i = 0; i < 6; ++i) {
    float a = 60.0f * static_cast<float>(i) * Mathf::Deg2Rad;
    Vector3 base{std::cos(a) * 0.22f, 0.47f, std::sin(a) * 0.22f};
    // Scaling the base by 1.25 pushes the tip out from radius 0.22 to 0.275 but also raises it
    // from 0.47 to 0.5875, so taking off 0.2 leaves it at 0.3875. An end radius of 0 makes the rod
    // a cone.
    Rod(b, base, base * 1.25f + Vector3(0, -0.2f, 0), 0.1f, 0.0f, 6);
  }
  for (float s : {-1.0f, 1.0f}) Limb(b, {s * 0.3f, 0.75f, 0.05f}, {s * 0.45f, 0.62f, 0.12f}, 0.06f);
  b.Bind(kHead);
  Eyes(b, {0, 0.92f, 0.3f}, 0.2f, 0.06f, p.eye);
  b.Paint(Hex(p.accent));
  Ellipsoid(b, {0, 0.77f, 0.33f}, {0.07f, 0.05f, 0.03f}, 8, 5);
}

void Slime(MeshBuilder& b, const Palette& p) {
  b.Bind(kBody).Paint(Hex(p.main));
  // A unit sphere squashed by the placement scale: with its centre at 0.3 and a half height of
  // 0.34 it dips to -0.04. The wide disc placed next forms a rim around its foot.
  b.Place({0, 0.3f, 0}, Quaternion::identity(), {0.5f, 0.34f, 0.5f});
  b.Icosphere(1.0f, 2);
  b.Paint(Hex(p.second));
  b.Place({0, 0.05f, 0});
  b.Cylinder(0.52f, 0.45f, 0.08f, 14);
  b.Paint(Hex(0xFFFFFF));
  Ellipsoid(b, {-0.2f, 0.5f, 0.22f}, {0.08f, 0.05f, 0.04f}, 6, 4);
  b.Bind(kHead);
  Eyes(b, {0, 0.38f, 0.42f}, 0.26f, 0.07f, p.eye);
  b.Paint(Hex(p.accent));
  Ellipsoid(b, {0, 0.24f, 0.47f}, {0.08f, 0.035f, 0.03f}, 8, 4);
}

void Bird(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(0xF2A33A));
  for (float s : {-1.0f, 1.0f}) {
    Rod(b, {s * 0.12f, 0.3f, 0}, {s * 0.14f, 0.04f, 0.02f}, 0.03f, 0.03f, 6);
    BoxAt(b, {s * 0.14f, 0.02f, 0.08f}, {0.1f, 0.04f, 0.18f});
  }
  b.Bind(kBody).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.62f, 0}, {0.36f, 0.34f, 0.36f}, 12, 8);
  b.Paint(Hex(p.second));
  Ellipsoid(b, {0, 0.55f, 0.16f}, {0.25f, 0.24f, 0.22f}, 10, 6);
  b.Paint(Hex(p.main));
  // Multiplying the roll by s mirrors the wings, -25 degrees on one side and 25 on the other; an
  // unsigned angle would tilt both the same way.
  for (float s : {-1.0f, 1.0f})
    Ellipsoid(b, {s * 0.37f, 0.62f, -0.03f}, {0.08f, 0.22f, 0.18f}, 8, 5, Quaternion::Euler(0, 0, s * 25.0f));
  Rod(b, {0, 0.6f, -0.3f}, {0, 0.75f, -0.55f}, 0.12f, 0.0f, 6);
  b.Bind(kHead);
  Eyes(b, {0, 0.78f, 0.28f}, 0.22f, 0.06f, p.eye);
  b.Paint(Hex(0xFFB52E));
  Rod(b, {0, 0.66f, 0.3f}, {0, 0.64f, 0.52f}, 0.08f, 0.0f, 6);
  b.Paint(Hex(p.accent));
  // The three crest cones step backwards and get lower: the first has its tip at height 1.12 and z
  // -0.05, the last at 1.04 and -0.25.
  for (int i = 0; i < 3; ++i)
    Rod(b, {0, 0.92f, 0.05f - 0.08f * static_cast<float>(i)},
        {0, 1.12f - 0.04f * static_cast<float>(i), -0.05f - 0.1f * static_cast<float>(i)}, 0.045f, 0.0f, 5);
}

// The spiky flag only swaps the back fin, a row of five thin spines or one broad cone. Legs,
// trunk, tail and jaw are shared, so a change to them reaches both variants.
void Fish(MeshBuilder& b, const Palette& p, bool spiky) {
  b.Bind(kRoot).Paint(Hex(p.accent));
  for (float s : {-1.0f, 1.0f})
    for (float z : {-0.15f, 0.15f}) Leg(b, {s * 0.16f, 0.32f, z}, {s * 0.3f, 0.0f, z * 1.3f}, 0.05f, 0.04f);
  b.Bind(kBody).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.5f, 0}, {0.3f, 0.3f, 0.5f}, 12, 8);
  b.Paint(Hex(p.second));
  Ellipsoid(b, {0, 0.4f, 0.05f}, {0.24f, 0.18f, 0.42f}, 10, 6);
  b.Paint(Hex(p.main));
  // Extrude takes a flat x-y outline, so the quarter turn about y lays the outline's x along the
  // body and the tail fin stands upright in line with it.
  b.Place({0, 0.5f, -0.58f}, Quaternion::Euler(0, 90, 0));
  b.Extrude({{0.0f, 0.0f}, {-0.28f, 0.26f}, {-0.22f, 0.0f}, {-0.28f, -0.26f}}, 0.06f);
  if (spiky) {
    b.Paint(Hex(p.accent));
    for (int i = 0; i < 5; ++i) {
      float z = 0.3f - 0.15f * static_cast<float>(i);
      Rod(b, {0, 0.72f, z}, {0, 1.0f - 0.03f * static_cast<float>(i), z - 0.08f}, 0.05f, 0.0f, 5);
    }
  } else {
    b.Paint(Hex(p.accent));
    Rod(b, {0, 0.74f, 0.0f}, {0, 0.95f, -0.2f}, 0.12f, 0.0f, 6);
  }
  b.Bind(kHead);
  Eyes(b, {0, 0.66f, 0.36f}, 0.3f, 0.07f, p.eye, true);
  // Jaw with teeth.
  b.Paint(Hex(0x7A1F2B));
  Ellipsoid(b, {0, 0.42f, 0.45f}, {0.2f, 0.08f, 0.08f}, 8, 5);
  b.Paint(Hex(0xFFFFFF));
  // Each tooth is a cone that starts at 0.5 and narrows to nothing at 0.42, so it points down over
  // the jaw; the row runs from x -0.14 to 0.14.
  for (int i = 0; i < 5; ++i) {
    float x = -0.14f + 0.07f * static_cast<float>(i);
    Rod(b, {x, 0.5f, 0.5f}, {x, 0.42f, 0.52f}, 0.025f, 0.0f, 4);
  }
}

void Plant(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(0xC7683A));
  // The profile begins and ends at radius 0, which closes the pot at the bottom and the top; the
  // points between give the sloping wall and the rim.
  b.Lathe({{0.0f, 0.0f}, {0.24f, 0.0f}, {0.3f, 0.3f}, {0.34f, 0.33f}, {0.34f, 0.38f}, {0.0f, 0.38f}}, 12);
  b.Bind(kBody).Paint(Hex(0x4FAF4A));
  Rod(b, {0, 0.36f, 0}, {0, 0.72f, 0.02f}, 0.05f, 0.05f, 6);
  for (float s : {-1.0f, 1.0f})
    Ellipsoid(b, {s * 0.16f, 0.5f, 0}, {0.16f, 0.04f, 0.08f}, 8, 4, Quaternion::Euler(0, 0, s * 20.0f));
  b.Bind(kHead).Paint(Hex(p.main));
  // Seven petals at steps of about 51.4 degrees, ringed in the x-y plane so the flower faces
  // forwards. Petals, centre and face share Head and turn as one.
  for (int i = 0; i < 7; ++i) {
    float a = (360.0f / 7.0f) * static_cast<float>(i) * Mathf::Deg2Rad;
    Ellipsoid(b, {std::cos(a) * 0.22f, 0.86f + std::sin(a) * 0.22f, 0.0f}, {0.13f, 0.13f, 0.05f}, 8, 5);
  }
  b.Paint(Hex(p.second));
  Ellipsoid(b, {0, 0.86f, 0.03f}, {0.17f, 0.17f, 0.1f}, 10, 6);
  Eyes(b, {0, 0.9f, 0.11f}, 0.14f, 0.04f, p.eye, true);
  b.Paint(Hex(p.accent));
  Ellipsoid(b, {0, 0.8f, 0.12f}, {0.06f, 0.04f, 0.03f}, 8, 4);
}

void Lizard(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f})
    for (float z : {-0.2f, 0.2f}) Leg(b, {s * 0.16f, 0.25f, z}, {s * 0.3f, 0.0f, z + 0.05f}, 0.06f, 0.045f);
  b.Bind(kBody).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.32f, 0}, {0.24f, 0.18f, 0.4f}, 10, 7);
  // The long tail, tapering in segments.
  Vector3 prev{0, 0.3f, -0.35f};
  // Each segment starts where the last one ended, so the tail has no gaps. The sideways steps
  // alternate and cancel out, and the tip ends at z -1.23 and height 0.46. The last segment
  // narrows from 0.036 to 0.016; a fifth would get a negative end radius, so a longer tail needs a
  // gentler taper.
  for (int i = 0; i < 4; ++i) {
    Vector3 next = prev + Vector3(0.04f * static_cast<float>(i % 2 ? -1 : 1), 0.04f, -0.22f);
    Rod(b, prev, next, 0.12f - 0.028f * static_cast<float>(i), 0.1f - 0.028f * static_cast<float>(i), 6);
    prev = next;
  }
  b.Paint(Hex(p.accent));
  for (int i = 0; i < 4; ++i) {
    float z = 0.25f - 0.17f * static_cast<float>(i);
    Rod(b, {0, 0.47f, z}, {0, 0.6f, z - 0.05f}, 0.05f, 0.0f, 4);
  }
  b.Bind(kHead).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.42f, 0.42f}, {0.2f, 0.16f, 0.22f}, 10, 6);
  Eyes(b, {0, 0.54f, 0.5f}, 0.2f, 0.05f, p.eye);
}

// The arm count sets the spacing, 90 degrees for four arms and 60 for six, and 0.4 radians turns
// the whole ring. An arm is two rods that meet at p1 with the same radius of 0.07, so the bend
// shows no step; change both radii together.
void Octopus(MeshBuilder& b, const Palette& p, int arms) {
  b.Bind(kRoot).Paint(Hex(p.main));
  for (int i = 0; i < arms; ++i) {
    float a = (360.0f / static_cast<float>(arms)) * static_cast<float>(i) * Mathf::Deg2Rad + 0.4f;
    Vector3 d{std::cos(a), 0, std::sin(a)};
    Vector3 p0 = d * 0.18f + Vector3(0, 0.35f, 0), p1 = d * 0.4f + Vector3(0, 0.12f, 0),
            p2 = d * 0.55f + Vector3(0, 0.05f, 0);
    Rod(b, p0, p1, 0.09f, 0.07f, 6);
    Rod(b, p1, p2, 0.07f, 0.0f, 6);
  }
  // There is no Paint here because the body keeps the main colour the arms were drawn in.
  b.Bind(kBody);
  Ellipsoid(b, {0, 0.62f, -0.05f}, {0.34f, 0.36f, 0.34f}, 12, 8);
  b.Paint(Hex(p.second));
  for (int i = 0; i < 4; ++i) {
    float a = 90.0f * static_cast<float>(i) * Mathf::Deg2Rad + 0.8f;
    Ellipsoid(b, {std::cos(a) * 0.22f, 0.8f, std::sin(a) * 0.22f - 0.05f}, {0.06f, 0.04f, 0.06f}, 6, 4);
  }
  b.Bind(kHead);
  Eyes(b, {0, 0.58f, 0.26f}, 0.22f, 0.065f, p.eye);
  b.Paint(Hex(p.accent));
  Rod(b, {0, 0.42f, 0.26f}, {0, 0.42f, 0.4f}, 0.05f, 0.06f, 8);
}

void HermitCrab(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f})
    for (float z : {-0.12f, 0.05f}) Leg(b, {s * 0.18f, 0.2f, z}, {s * 0.42f, 0.0f, z * 1.4f}, 0.1f, 0.035f);
  b.Bind(kBody).Paint(Hex(p.main));
  // Spiral shell: stacked rings narrowing to a point, leaning back.
  const Quaternion lean = Quaternion::Euler(-25, 0, 0);
  // Ring t climbs 0.16 * t along the leaning axis while its radius falls from 0.3 to 0.105 and its
  // tube from 0.14 to 0.065. The lean is applied to the offset as well as to the ring, which keeps
  // the stack straight along the axis; the cone then caps it at 0.6.
  for (int i = 0; i < 4; ++i) {
    float t = static_cast<float>(i);
    b.Place(Vector3(0, 0.35f, -0.08f) + lean * Vector3(0, 0.16f * t, 0), lean * Quaternion::Euler(0, 40.0f * t, 0));
    b.Torus(0.3f - 0.065f * t, 0.14f - 0.025f * t, 12, 6);
  }
  b.Paint(Hex(p.accent));
  b.Place(Vector3(0, 0.35f, -0.08f) + lean * Vector3(0, 0.6f, 0), lean);
  b.Cone(0.12f, 0.22f, 8);
  Ellipsoid(b, {0, 0.36f, -0.08f}, {0.3f, 0.2f, 0.3f}, 10, 6, lean);
  b.Bind(kHead).Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f}) {
    Limb(b, {s * 0.15f, 0.26f, 0.2f}, {s * 0.22f, 0.3f, 0.4f}, 0.05f);
    Ellipsoid(b, {s * 0.23f, 0.32f, 0.47f}, {0.09f, 0.07f, 0.1f}, 8, 5);
    Rod(b, {s * 0.07f, 0.3f, 0.22f}, {s * 0.09f, 0.52f, 0.28f}, 0.02f, 0.02f, 5);
    b.Paint(Hex(0xFFFFFF));
    Ellipsoid(b, {s * 0.09f, 0.55f, 0.29f}, {0.045f, 0.045f, 0.045f}, 6, 4);
    b.Paint(Hex(p.eye));
    Ellipsoid(b, {s * 0.09f, 0.55f, 0.33f}, {0.022f, 0.025f, 0.015f}, 6, 4);
    // Back to the claw colour, since the eye stalk's ball and pupil changed the paint and the
    // second side starts with a limb and claw.
    b.Paint(Hex(p.second));
  }
}

void FlyingEye(MeshBuilder& b, const Palette& p) {
  b.Bind(kBody).Paint(Hex(p.main));
  for (float s : {-1.0f, 1.0f}) {
    // The roll and the outline's x values are both multiplied by s, so one wing is the mirror
    // image of the other.
    b.Place({s * 0.3f, 0.95f, -0.05f}, Quaternion::Euler(0, 0, s * -15.0f));
    b.Extrude({{0.0f, 0.1f},
               {s * 0.45f, 0.3f},
               {s * 0.42f, -0.05f},
               {s * 0.3f, 0.02f},
               {s * 0.2f, -0.12f},
               {s * 0.1f, -0.02f},
               {0.0f, -0.1f}},
              0.04f);
  }
  b.Bind(kHead).Paint(Hex(0xFFFFFF));
  Ellipsoid(b, {0, 0.95f, 0}, {0.3f, 0.3f, 0.3f}, 14, 10);
  b.Paint(Hex(p.second));
  Ellipsoid(b, {0, 0.95f, 0.2f}, {0.16f, 0.16f, 0.12f}, 10, 6);
  b.Paint(Hex(p.eye));
  Ellipsoid(b, {0, 0.95f, 0.29f}, {0.07f, 0.09f, 0.04f}, 8, 5);
  b.Paint(Hex(p.accent));
  // A torus lies flat around y by default; the quarter turn about x stands it up around the
  // eyeball, facing forwards. Its inner edge, 0.34 - 0.03 = 0.31, just clears the eyeball's radius
  // of 0.3.
  b.Place({0, 0.95f, 0}, Quaternion::Euler(90, 0, 0));
  b.Torus(0.34f, 0.03f, 16, 4);
}

void Serpent(MeshBuilder& b, const Palette& p) {
  b.Bind(kBody);
  // The balls run from the tail tip to the neck. Using r as the height as well as the radius rests
  // each one on the ground: ball 5 has radius 0.11 at z -1.1, ball 1 has 0.23 at z -0.22. The
  // radius would turn negative from ball 9 on. They all follow Body, so the coils move as one
  // piece.
  for (int i = 5; i >= 1; --i) {
    float t = static_cast<float>(i);
    b.Paint(Hex(i % 2 ? p.main : p.second));
    float r = 0.26f - 0.03f * t;
    Ellipsoid(b, {0.1f * std::sin(t * 1.3f), r, -0.22f * t}, {r, r, r}, 10, 7);
  }
  b.Bind(kHead).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.42f, 0.08f}, {0.28f, 0.26f, 0.32f}, 12, 8);
  b.Paint(Hex(p.second));
  Ellipsoid(b, {0, 0.32f, 0.22f}, {0.2f, 0.1f, 0.2f}, 8, 5);
  Eyes(b, {0, 0.55f, 0.28f}, 0.24f, 0.06f, p.eye, true);
  b.Paint(Hex(0xE8344E));
  Rod(b, {0, 0.34f, 0.38f}, {0, 0.32f, 0.55f}, 0.02f, 0.0f, 4);
}

void Turret(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f}) {
    // A quarter turn about z lays the cylinder's axis along x, making it a wheel. Its centre
    // height equals its radius of 0.18, so it just touches the ground.
    b.Place({s * 0.3f, 0.18f, 0}, Quaternion::Euler(0, 0, 90));
    b.Cylinder(0.18f, 0.1f, 12);
    b.Paint(Hex(p.accent));
    b.Place({s * 0.33f, 0.18f, 0}, Quaternion::Euler(0, 0, 90));
    b.Cylinder(0.07f, 0.06f, 8);
    // The hub changed the paint; without this the second wheel would come out in the accent
    // colour.
    b.Paint(Hex(p.second));
  }
  b.Bind(kBody).Paint(Hex(p.main));
  BoxAt(b, {0, 0.3f, 0}, {0.5f, 0.26f, 0.5f});
  Dome(b, {0, 0.43f, 0}, 0.28f, 0.0f, Vector3::up(), 12, 4);
  b.Bind(kHead).Paint(Hex(p.accent));
  // The barrel, its end ring and the eye follow Head, so they can turn while the hull and dome
  // stay with Body.
  Rod(b, {0, 0.55f, 0.1f}, {0, 0.6f, 0.62f}, 0.08f, 0.07f, 10);
  b.Paint(Hex(p.second));
  Rod(b, {0, 0.6f, 0.56f}, {0, 0.61f, 0.66f}, 0.1f, 0.1f, 10);
  b.Paint(Hex(p.eye));
  Ellipsoid(b, {0, 0.6f, 0.22f}, {0.12f, 0.06f, 0.08f}, 8, 5);
}

void Mantis(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f})
    for (float z : {-0.25f, 0.0f}) Leg(b, {s * 0.08f, 0.4f, z}, {s * 0.35f, 0.0f, z * 1.5f - 0.05f}, 0.15f, 0.03f);
  b.Bind(kBody).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.42f, -0.3f}, {0.14f, 0.14f, 0.3f}, 10, 6);
  Limb(b, {0, 0.45f, -0.05f}, {0, 0.75f, 0.1f}, 0.08f);
  b.Paint(Hex(p.accent));
  // Each foreleg rises to a joint at height 0.8 and then folds down into a spike ending at 0.5;
  // limb and cone share the joint's coordinates and must be moved together.
  for (float s : {-1.0f, 1.0f}) {
    Limb(b, {s * 0.08f, 0.68f, 0.1f}, {s * 0.2f, 0.8f, 0.3f}, 0.04f);
    Rod(b, {s * 0.2f, 0.8f, 0.3f}, {s * 0.2f, 0.5f, 0.42f}, 0.05f, 0.0f, 5);
  }
  b.Bind(kHead).Paint(Hex(p.main));
  // Turning by -90 degrees about x sends the outline's negative y forwards, so the corner at -0.16
  // becomes a snout at z 0.15 + 0.16 = 0.31 and the extrusion depth becomes the head's height.
  b.Place({0, 0.9f, 0.15f}, Quaternion::Euler(-90, 0, 0));
  b.Extrude({{-0.17f, 0.06f}, {0.17f, 0.06f}, {0.0f, -0.16f}}, 0.12f);
  Eyes(b, {0, 0.96f, 0.2f}, 0.3f, 0.06f, p.eye, true);
  b.Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f}) Rod(b, {s * 0.05f, 0.98f, 0.15f}, {s * 0.12f, 1.2f, 0.3f}, 0.015f, 0.0f, 4);
}

void Golem(MeshBuilder& b, const Palette& p, bool sprayers) {
  b.Bind(kRoot).Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f}) BoxAt(b, {s * 0.2f, 0.15f, 0}, {0.22f, 0.3f, 0.3f});
  b.Bind(kBody).Paint(Hex(p.main));
  BoxAt(b, {0, 0.55f, 0}, {0.7f, 0.55f, 0.5f});
  b.Paint(Hex(p.accent));
  BoxAt(b, {0, 0.55f, 0.26f}, {0.3f, 0.22f, 0.04f});
  b.Paint(Hex(p.second));
  // Both arm styles expect the second colour on entry. The sprayer branch paints its nozzle in the
  // accent colour and has to switch back, or the other shoulder would take that colour.
  for (float s : {-1.0f, 1.0f}) {
    Ellipsoid(b, {s * 0.45f, 0.75f, 0}, {0.16f, 0.16f, 0.16f}, 8, 6);
    if (sprayers) {
      Rod(b, {s * 0.48f, 0.7f, 0}, {s * 0.5f, 0.55f, 0.45f}, 0.1f, 0.12f, 8);
      b.Paint(Hex(p.accent));
      Rod(b, {s * 0.5f, 0.55f, 0.45f}, {s * 0.5f, 0.53f, 0.52f}, 0.16f, 0.16f, 8);
      b.Paint(Hex(p.second));
    } else {
      Limb(b, {s * 0.48f, 0.7f, 0}, {s * 0.55f, 0.4f, 0.1f}, 0.1f);
      BoxAt(b, {s * 0.56f, 0.28f, 0.12f}, {0.3f, 0.26f, 0.3f});
    }
  }
  b.Bind(kHead).Paint(Hex(p.main));
  BoxAt(b, {0, 0.95f, 0.04f}, {0.36f, 0.26f, 0.32f});
  b.Paint(Hex(p.eye));
  for (float s : {-1.0f, 1.0f}) BoxAt(b, {s * 0.08f, 0.97f, 0.21f}, {0.08f, 0.05f, 0.02f});
}

void Wizard(MeshBuilder& b, const Palette& p) {
  // The robe is drawn without a Place call, at the builder's starting position, so a piece placed
  // before it would need the position set again.
  b.Bind(kRoot).Paint(Hex(p.main));
  b.Cylinder(0.36f, 0.18f, 0.62f, 12);
  b.Bind(kBody).Paint(Hex(p.second));
  b.Place({0, 0.55f, 0});
  b.Torus(0.19f, 0.05f, 12, 4);
  b.Paint(Hex(0x8A5A3C));
  Rod(b, {0.34f, 0.05f, 0.12f}, {0.38f, 1.1f, 0.16f}, 0.03f, 0.03f, 6);
  b.Paint(Hex(p.accent));
  Ellipsoid(b, {0.38f, 1.14f, 0.16f}, {0.09f, 0.09f, 0.09f}, 8, 6);
  b.Bind(kHead).Paint(Hex(0x3A2F4A));
  Ellipsoid(b, {0, 0.78f, 0.02f}, {0.22f, 0.2f, 0.2f}, 10, 7);
  b.Paint(Hex(p.accent));
  // The eyes are small ellipsoids in the accent colour, the same as the orb on the staff, so one
  // palette entry changes both.
  for (float s : {-1.0f, 1.0f}) Ellipsoid(b, {s * 0.08f, 0.8f, 0.19f}, {0.04f, 0.03f, 0.02f}, 6, 4);
  b.Paint(Hex(p.main));
  b.Place({0, 0.9f, 0});
  b.Cylinder(0.36f, 0.32f, 0.04f, 12);
  Rod(b, {0, 0.92f, 0}, {0.08f, 1.45f, -0.12f}, 0.22f, 0.0f, 10);
}

void Spider(MeshBuilder& b, const Palette& p) {
  b.Bind(kRoot).Paint(Hex(p.second));
  for (float s : {-1.0f, 1.0f})
    for (int i = 0; i < 4; ++i) {
      float z = 0.24f - 0.16f * static_cast<float>(i);
      Leg(b, {s * 0.2f, 0.45f, z * 0.6f}, {s * 0.6f, 0.0f, z * 1.4f}, 0.3f, 0.035f);
    }
  b.Bind(kBody).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.55f, -0.25f}, {0.32f, 0.28f, 0.36f}, 12, 8);
  b.Paint(Hex(p.accent));
  for (int i = 0; i < 3; ++i)
    Ellipsoid(b, {0, 0.8f, -0.12f - 0.12f * static_cast<float>(i)}, {0.12f, 0.04f, 0.05f}, 6, 4);
  b.Bind(kHead).Paint(Hex(p.main));
  Ellipsoid(b, {0, 0.5f, 0.15f}, {0.2f, 0.17f, 0.18f}, 10, 7);
  b.Paint(Hex(p.eye));
  for (int i = 0; i < 4; ++i) {
    float x = -0.09f + 0.06f * static_cast<float>(i);
    // The two inner eyes sit 0.04 higher than the outer two, which bends the row into an arc.
    Ellipsoid(b, {x, 0.56f + (i == 1 || i == 2 ? 0.04f : 0.0f), 0.31f}, {0.03f, 0.03f, 0.02f}, 6, 4);
  }
  b.Paint(Hex(0xFFFFFF));
  for (float s : {-1.0f, 1.0f}) Rod(b, {s * 0.05f, 0.42f, 0.3f}, {s * 0.04f, 0.3f, 0.34f}, 0.025f, 0.0f, 4);
}

// One row of the enemy table. The shape draws at scale 1 and knows nothing of the scale, topper or
// glow; BuildKind applies those afterwards, so a shape can serve small enemies and bosses alike.
struct Kind {
  const char* name;
  Shape shape;
  Palette palette;
  float scale = 1.0f;
  enum Topper { None, CrownTop, HornsTop } topper = None;
  bool glow = false;  // see-through ghostly body
};

std::vector<Kind> Kinds() {
  // Fish, Octopus and Golem take an extra argument that Shape has no room for, so these helpers
  // bind it. The inner lambdas capture by value because they outlive the helper's parameter; a
  // reference would dangle.
  auto fish = [](bool spiky) { return [spiky](MeshBuilder& b, const Palette& p) { Fish(b, p, spiky); }; };
  auto octo = [](int arms) { return [arms](MeshBuilder& b, const Palette& p) { Octopus(b, p, arms); }; };
  auto golem = [](bool spray) { return [spray](MeshBuilder& b, const Palette& p) { Golem(b, p, spray); }; };
  // Palette values are positional: main, second, accent, eye. The name becomes both the model's
  // name and its file name, so a repeated name would give two models the same path.
  return {
      {"EnemySoldier", Mushroom, {0xE8443A, 0xFFFFFF, 0x6B3B2A, 0x202020}},
      {"EnemySoldier2", Mushroom, {0x5AA9E6, 0xFFFFFF, 0x2F4A7A, 0x202020}},
      {"EnemySoldierBoss", Mushroom, {0xB0306A, 0xFFE35C, 0x4A1A3A, 0x202020}, 2.2f, Kind::CrownTop},
      {"EnemySoldierBoss2", Mushroom, {0x3A9A5A, 0xFFE35C, 0x1F4A2F, 0x202020}, 2.2f, Kind::HornsTop},
      {"EnemyHorror", Ghost, {0x8A4FD0, 0xFFFFFF, 0x2A0F3A, 0xFF3030}, 1.1f, Kind::HornsTop},
      {"EnemyCreep", Ghost, {0xD8F0FF, 0xFFFFFF, 0x3A4A6A, 0x202040}, 1.0f, Kind::None, true},
      {"EnemyCreep2", Ghost, {0xC8FFD8, 0xFFFFFF, 0x2A5A3A, 0x203020}, 1.0f, Kind::None, true},
      {"EnemyKasago", fish(true), {0xE8603A, 0xFFD0A0, 0x8A2A1A, 0x202020}},
      {"EnemyPirania", fish(false), {0x3AB0A0, 0xD8F5E0, 0x1F5A52, 0x202020}},
      {"EnemyPirania2", fish(false), {0xD83A5A, 0xFFD0D8, 0x6A1A2A, 0x202020}},
      {"EnemySicklus", Plant, {0xFF9A3C, 0xFFE35C, 0x8A2A1A, 0x202020}},
      {"EnemySicklus2", Plant, {0xA070E0, 0xF0C8FF, 0x3A1A5A, 0x202020}},
      {"EnemyGaroo", Bird, {0xFFD23F, 0xFFF4C0, 0xE8443A, 0x202020}},
      {"EnemyGaroo2", Bird, {0x5C8DF0, 0xD8E8FF, 0x2A3A8A, 0x202020}},
      {"EnemyLongTail", Lizard, {0x7AB84A, 0x4F7A2F, 0xFFD23F, 0x202020}},
      {"EnemyLongTail2", Lizard, {0xC8503A, 0x7A2A1A, 0xFFE35C, 0x202020}},
      {"EnemyTentacles", octo(4), {0xFF7EB6, 0xFFD0E4, 0x8A2A5A, 0x202020}},
      {"EnemyTentacles2", octo(6), {0x8A5AD0, 0xD8C8FF, 0x3A1A6A, 0x202020}},
      {"EnemyYadokari", HermitCrab, {0xF2A33A, 0xE8443A, 0xFFF1D6, 0x202020}},
      {"EnemyYadokari2", HermitCrab, {0x3AB0C8, 0x2F6A9A, 0xE0FFFF, 0x202020}},
      {"EnemyOrb", FlyingEye, {0x4A3A6A, 0x50C8FF, 0xFFD23F, 0x101010}},
      {"EnemySerpent", Serpent, {0x5AC18E, 0xE8F5A0, 0x202020, 0x202020}},
      {"EnemySerpent2", Serpent, {0xFF8A3C, 0xFFE35C, 0x202020, 0x202020}},
      {"EnemySerpentBoss", Serpent, {0x7A3AB0, 0xFF6FA8, 0x202020, 0xFFE35C}, 2.4f, Kind::HornsTop},
      {"EnemyRoller", Turret, {0xB8C0C8, 0x5A6068, 0xE8443A, 0x30FFFF}},
      {"EnemyRoller2", Turret, {0xC8B8A0, 0x5A5040, 0x3A7AE8, 0xFF3030}},
      {"EnemyCrawler", Slime, {0x7ED957, 0x5AB03A, 0x2F5A1A, 0x202020}},
      {"EnemyCrawler2", Slime, {0x57B8F0, 0x3A8AC8, 0x1A3A5A, 0x202020}},
      {"EnemyCrawlerBoss", Slime, {0x5AC83A, 0x3A9A2A, 0x1F4A1A, 0x202020}, 2.3f, Kind::CrownTop},
      {"EnemyCrawlerBoss2", Slime, {0x3A8AF0, 0x2A6AC8, 0x1A2A5A, 0x202020}, 2.3f, Kind::CrownTop},
      {"EnemyMagantis", Mantis, {0x5AB03A, 0xA8E070, 0xE8F5A0, 0xE8443A}, 1.8f, Kind::CrownTop},
      {"EnemyMagantisChild", Mantis, {0xA8E070, 0x5AB03A, 0xE8F5A0, 0x202020}, 0.8f},
      {"EnemyPunisher", golem(true), {0xD8443A, 0x8A8A9A, 0xFFD23F, 0x30FFFF}, 2.2f, Kind::CrownTop},
      {"EnemyPunisher2", golem(true), {0xE8B83A, 0x8A6A3A, 0xFF6FA8, 0xFF3030}, 2.2f, Kind::CrownTop},
      {"EnemyPunisher3", golem(true), {0x4A4A6A, 0x2A2A3A, 0xE8443A, 0xFFE35C}, 2.3f, Kind::HornsTop},
      {"EnemyTelekinis", Wizard, {0x6A3AB0, 0xFFD23F, 0xFF5AA8, 0x202020}, 2.2f, Kind::HornsTop},
      {"EnemyTelekinisChild", Wizard, {0x3A6AD0, 0xE0E8FF, 0x5AF0FF, 0x202020}},
      {"EnemyTanker", golem(false), {0xA88A6A, 0x6A5A4A, 0x5AC18E, 0xFFE35C}, 2.4f, Kind::CrownTop},
      {"EnemyTanker2", golem(false), {0x4A3A3A, 0x2A2020, 0xFF6A2A, 0xFF3030}, 2.5f, Kind::HornsTop},
      {"EnemyUlifo", Spider, {0x7A4AB0, 0x3A2A5A, 0xFFD23F, 0xFF3030}, 2.2f, Kind::CrownTop},
      {"EnemyUlifo2", Spider, {0x3A3A3A, 0xB0303A, 0xFF8A3C, 0xFFE35C}, 2.3f, Kind::HornsTop},
  };
}

// Order matters here: draw, scale, measure, then add the topper. The topper's sizes are multiplied
// by the scale already, so appending it before TransformMesh would enlarge it twice.
ModelData BuildKind(const Kind& k) {
  MeshBuilder b;
  k.shape(b, k.palette);
  MeshData mesh = b.Build();
  if (k.scale != 1.0f) TransformMesh(mesh, Matrix4x4::TRS({}, Quaternion::identity(), Vector3::one() * k.scale));
  if (k.topper != Kind::None) {
    // Measured on the scaled mesh, so the topper fits each family without a height of its own in
    // the table. The highest point counts whatever piece it belongs to, such as a hat, crest or
    // antenna.
    const MeshBounds bounds = ComputeBounds(mesh);
    const float top = bounds.max.y;
    const float width = bounds.max.x - bounds.min.x;
    MeshBuilder t;
    t.Bind(kHead);
    // The topper is sunk a little so that it doesn't float: at scale 2.2 a crown starts 0.088
    // below the top. Its z is 0.6 of the way from the origin to the middle of the bounds, so a
    // long tail pulls it back only in part. Horn spacing is 0.45 of the width, capped at half the
    // scale; at 2.4 the cap is 1.2 and takes over beyond a width of about 2.67.
    if (k.topper == Kind::CrownTop)
      Crown(t, {0, top - 0.04f * k.scale, (bounds.max.z + bounds.min.z) * 0.3f}, 0.12f * k.scale, 0.2f * k.scale);
    else
      Horns(t, {0, top - 0.12f * k.scale, (bounds.max.z + bounds.min.z) * 0.3f},
            std::min(width * 0.45f, 0.5f * k.scale), 0.28f * k.scale, 0xFFF1D6);
    AppendMesh(mesh, t.Build());
  }
  ModelAssembler m(k.name);
  // The joints get the same factor as the vertices; with an unscaled rig a boss would bend around
  // points far below its head.
  m.AddRig(ScaledRig(EnemyRig(), k.scale));
  if (k.glow) {
    MaterialData ghost = ToonMaterial("ghost");
    ghost.transparent = true;
    ghost.baseColor = Color(1, 1, 1, 0.75f);
    // No ink line: its hull is drawn after the body and shows through a
    // see-through body whole, turning the pale ghost into a black blot.
    ghost.lineWidth = 0.0f;
    m.AddMesh("body", std::move(mesh), m.AddMaterial(ghost));
  } else {
    m.AddMesh("body", std::move(mesh));
  }
  return m.Finish();
}

}  // namespace

std::vector<GeneratedModel> BuildEnemyModels() {
  std::vector<GeneratedModel> out;
  // The loop keeps the temporary table alive until it ends, so the reference k stays valid. Models
  // come out in table order.
  for (const Kind& k : Kinds()) out.push_back({std::string("Models/Enemy/") + k.name + ".glb", BuildKind(k)});
  return out;
}

}  // namespace modelgen
