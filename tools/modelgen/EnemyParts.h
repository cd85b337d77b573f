#pragma once
// Pieces shared by the enemy models: eyes, crowns, horns, legs, and the
// palette each kind is painted with.

#include "tools/modelgen/Shapes.h"

namespace modelgen::enemy {

// Joints of the generic enemy rig, in skin order.
inline constexpr int kRoot = 0, kBody = 1, kHead = 2;

struct Palette {
  uint32_t main = 0xFFFFFF;
  uint32_t second = 0xCCCCCC;
  uint32_t accent = 0x333333;
  uint32_t eye = 0x202020;
};

// Two eyes looking along +z: white balls with dark pupils, `spacing` apart.
inline void Eyes(MeshBuilder& b, Vector3 centre, float spacing, float size, uint32_t pupil, bool angry = false) {
  for (float s : {-1.0f, 1.0f}) {
    Vector3 c = centre + Vector3(s * spacing * 0.5f, 0, 0);
    b.Paint(Hex(0xFFFFFF));
    Ellipsoid(b, c, {size, size * 1.15f, size * 0.7f}, 8, 6);
    b.Paint(Hex(pupil));
    Ellipsoid(b, c + Vector3(0, -size * 0.1f, size * 0.55f), {size * 0.55f, size * 0.7f, size * 0.3f}, 8, 5);
    if (angry)
      BoxAt(b, c + Vector3(0, size * 1.2f, size * 0.4f), {size * 1.8f, size * 0.35f, size * 0.4f},
            Quaternion::Euler(0, 0, s * -20.0f));
  }
}

inline void Crown(MeshBuilder& b, Vector3 base, float radius, float height) {
  b.Paint(Hex(0xFFD23F));
  b.Place(base);
  b.Cylinder(radius, radius * 1.08f, height * 0.45f, 10);
  for (int i = 0; i < 5; ++i) {
    float a = 72.0f * static_cast<float>(i) * Mathf::Deg2Rad;
    Vector3 p = base + Vector3(std::cos(a) * radius * 0.9f, height * 0.4f, std::sin(a) * radius * 0.9f);
    b.Place(p);
    b.Cone(radius * 0.32f, height * 0.7f, 6);
  }
  b.Paint(Hex(0xE8344E));
  Ellipsoid(b, base + Vector3(0, height * 0.25f, radius * 1.05f), {radius * 0.2f, radius * 0.2f, radius * 0.12f}, 6, 4);
}

inline void Horns(MeshBuilder& b, Vector3 centre, float spacing, float length, uint32_t colour) {
  b.Paint(Hex(colour));
  for (float s : {-1.0f, 1.0f}) {
    Vector3 base = centre + Vector3(s * spacing * 0.5f, 0, 0);
    Vector3 mid = base + Vector3(s * length * 0.35f, length * 0.55f, 0);
    Rod(b, base, mid, length * 0.22f, length * 0.14f, 6);
    Rod(b, mid, mid + Vector3(-s * length * 0.05f, length * 0.5f, 0), length * 0.14f, 0.0f, 6);
  }
}

// A jointed leg from the hip point out to the foot on the ground.
inline void Leg(MeshBuilder& b, Vector3 hip, Vector3 foot, float lift, float radius) {
  Vector3 knee = (hip + foot) * 0.5f + Vector3(0, lift, 0);
  Limb(b, hip, knee, radius, 6);
  Limb(b, knee, foot, radius * 0.8f, 6);
}

}  // namespace modelgen::enemy
