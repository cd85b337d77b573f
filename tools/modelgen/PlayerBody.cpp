// The heroine's bare body and her skeleton. Each piece is bound rigidly to one
// bone; the big head carries the face mesh "quon_face".

#include <cstdio>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/PlayerLayout.h"
#include "tools/modelgen/Rig.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

using namespace heroine;

constexpr uint32_t kSkin = 0xFFE4D2;
constexpr uint32_t kUnder = 0xF3F1F7;
constexpr uint32_t kShoe = 0xE0475B;
constexpr uint32_t kSole = 0xFFF4E8;

MeshData BodyMesh(const Rig& rig) {
  MeshBuilder b;
  auto bone = [&](const char* n) { b.Bind(rig.Find(n)); };

  b.Paint(Hex(kSkin));
  bone("Head");
  const VertexRange head = Ellipsoid(b, kHeadCentre, kHeadRadii, 16, 12);
  bone("Neck");
  Rod(b, {0, 1.33f, 0}, {0, 1.47f, 0}, 0.05f, 0.05f, 8);

  b.Paint(Hex(kUnder));
  bone("Chest");
  const uint32_t torso = Ellipsoid(b, kChestCentre, kChestRadii, 12, 8).begin;
  bone("Spine");
  const VertexRange waist = Ellipsoid(b, kWaistCentre, kWaistRadii, 12, 8);
  bone("Hips");
  Ellipsoid(b, kPelvisCentre, kPelvisRadii, 12, 8);

  for (float s : {-1.0f, 1.0f}) {
    const char* side = s < 0 ? ".L" : ".R";
    auto name = [&](const char* n) { return std::string(n) + side; };
    b.Paint(Hex(kSkin));
    b.Bind(rig.Find(name("UpperArm")));
    Limb(b, {s * 0.15f, kArmY, 0}, {s * 0.36f, kArmY, 0}, kUpperArmRadius);
    b.Bind(rig.Find(name("LowerArm")));
    Limb(b, {s * 0.39f, kArmY, 0}, {s * 0.57f, kArmY, 0}, kLowerArmRadius);
    b.Bind(rig.Find(name("Hand")));
    Ellipsoid(b, {s * 0.64f, kArmY, 0.0f}, {0.06f, 0.055f, 0.05f}, 8, 6);
    b.Bind(rig.Find(name("UpperLeg")));
    Limb(b, {s * kLegX, 0.84f, 0}, {s * kLegX, 0.53f, 0}, kUpperLegRadius);
    b.Bind(rig.Find(name("LowerLeg")));
    Limb(b, {s * kLegX, 0.46f, 0}, {s * kLegX, 0.14f, 0}, kLowerLegRadius);
    b.Bind(rig.Find(name("Foot")));
    b.Paint(Hex(kShoe));
    Ellipsoid(b, {s * kLegX, 0.075f, 0.035f}, {0.075f, 0.06f, 0.12f}, 10, 6);
    b.Paint(Hex(kSole));
    BoxAt(b, {s * kLegX, 0.018f, 0.035f}, {0.13f, 0.036f, 0.22f});
  }
  MeshData m = b.Build();
  // Every hair style covers the back of the head with a shell further out
  // than the outline reaches, and every top the chest and waist (its own
  // shapes, as far out as the outline), so those are never inked where anyone
  // can see it; each hull filled its part's whole area again, and the
  // chest's lay on the top's surface. Those triangles go first and are left
  // out of the hull.
  auto covered = [&](uint32_t v) {
    return (v >= head.begin && v < head.end && m.normals[v].z < -0.25f) || (v >= torso && v < waist.end);
  };
  auto hidden = [&](size_t t) {
    for (int k = 0; k < 3; ++k)
      if (!covered(m.indices[t * 3 + k])) return false;
    return true;
  };
  std::vector<uint32_t> front, rest;
  for (size_t t = 0; t < m.triangleCount(); ++t)
    (hidden(t) ? front : rest).insert((hidden(t) ? front : rest).end(), m.indices.begin() + t * 3, m.indices.begin() + t * 3 + 3);
  m.surfaceOnlyTriangles = static_cast<uint32_t>(front.size() / 3);
  front.insert(front.end(), rest.begin(), rest.end());
  m.indices = std::move(front);
  return m;
}

}  // namespace

std::string PlayerPartPath(const std::string& part, int id) {
  std::string lower = part;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", id);
  return "Models/Player/" + part + "/" + lower + digits + ".glb";
}

ModelData BuildBody(int id) {
  char name[16];
  std::snprintf(name, sizeof name, "body%04d", id);
  ModelAssembler m(name);
  const Rig rig = HumanoidRig();
  m.AddRig(rig);
  m.AddMesh("body", BodyMesh(rig));
  // Features are too small for the body's outline; their material draws none.
  MaterialData face = ToonMaterial("face", 0.0f);
  m.AddMesh(kFaceMeshName, BuildFace(), m.AddMaterial(face));
  return m.Finish();
}

}  // namespace modelgen
