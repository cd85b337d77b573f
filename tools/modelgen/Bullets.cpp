// Projectiles and skill objects: the heroine's shots per element, the
// orbiting circles, shields and drones, and the enemies' shots. Shots glow
// (unlit, emissive, no outline) so they stay readable over any floor;
// the heroine's are cool and bright, the enemies' warm pink-red and darker.

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Rig.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

GeneratedModel Glowing(const std::string& path, const std::string& name, MeshData mesh, Color glow,
                       bool transparent = false) {
  ModelAssembler m(name);
  m.AddMesh(name, std::move(mesh), m.AddMaterial(GlowMaterial(name, glow, transparent)));
  return {path, m.Finish()};
}

// Shots fly along +z at about chest height; each model is centred on its origin.
MeshData PlayerShot(int element) {
  MeshBuilder b;
  switch (element) {
    case 0:  // plain: a bright pellet
      b.Paint(Hex(0xFFF6A0));
      b.Place({}, Quaternion::Euler(90, 0, 0), {0.1f, 0.16f, 0.1f});
      b.Sphere(1.0f, 10, 6);
      b.Paint(Hex(0xFFFFFF));
      Ellipsoid(b, {0, 0, 0.03f}, {0.06f, 0.06f, 0.1f}, 8, 5);
      break;
    case 1:  // fire: a ball with a flame trailing behind
      b.Paint(Hex(0xFF7A2A));
      Ellipsoid(b, {}, {0.12f, 0.12f, 0.12f}, 10, 7);
      b.Paint(Hex(0xFFD23F));
      Ellipsoid(b, {0, 0, 0.03f}, {0.07f, 0.07f, 0.08f}, 8, 5);
      b.Paint(Hex(0xE8342A));
      Rod(b, {0, 0, -0.05f}, {0, 0.02f, -0.3f}, 0.1f, 0.0f, 8);
      break;
    case 2:  // ice: a faceted crystal, blue enough to tell from a plain shot over snow or sand
      b.Paint(Hex(0x4FB4FF));
      b.Place({}, Quaternion::identity(), {0.09f, 0.09f, 0.2f});
      b.Icosphere(1.0f, 0, true);
      b.Paint(Hex(0xFFFFFF));
      Ellipsoid(b, {0, 0.03f, 0.02f}, {0.04f, 0.04f, 0.08f}, 6, 4);
      break;
    case 3:  // thunder: a bolt lying flat around a spark, with an amber edge for bright floors
      b.Paint(Hex(0xFFB020));
      b.Place({0, -0.02f, 0}, Quaternion::Euler(90, 0, 0), {1.25f, 1.25f, 1.0f});
      b.Extrude(BoltOutline(0.36f), 0.04f);
      b.Paint(Hex(0xFFE83A));
      b.Place({}, Quaternion::Euler(90, 0, 0));
      b.Extrude(BoltOutline(0.36f), 0.05f);
      b.Paint(Hex(0xFFFFFF));
      Ellipsoid(b, {}, {0.06f, 0.06f, 0.06f}, 8, 5);
      break;
    default:  // air: a spinning ring of wind round a core, deep green to stand out on grass
      b.Paint(Hex(0x2FC890));
      b.Place({}, Quaternion::Euler(90, 0, 0));
      b.Torus(0.11f, 0.035f, 14, 5);
      b.Paint(Hex(0x8AF0C8));
      b.Place({0, 0, -0.08f}, Quaternion::Euler(90, 0, 0), {0.7f, 0.7f, 0.7f});
      b.Torus(0.11f, 0.03f, 12, 4);
      b.Paint(Hex(0xFFFFFF));
      Ellipsoid(b, {}, {0.06f, 0.06f, 0.06f}, 8, 5);
      break;
  }
  return b.Build();
}

constexpr const char* kElements[] = {"None", "Fire", "Ice", "Thunder", "Air"};
constexpr uint32_t kElementGlow[] = {0xFFF6A0, 0xFF7A2A, 0x7AD8FF, 0xFFE83A, 0x8AFFB0};

MeshData CircleOrb(int element) {
  MeshBuilder b;
  const bool all = element >= 5;
  b.Paint(Hex(all ? 0xFFFFFF : kElementGlow[element]));
  Ellipsoid(b, {}, {0.2f, 0.2f, 0.2f}, 12, 8);
  for (int i = 0; i < (all ? 4 : 1); ++i) {
    b.Paint(Hex(kElementGlow[all ? i + 1 : element]));
    b.Place({}, Quaternion::Euler(90.0f, 45.0f * static_cast<float>(i), 0), {1, 1, 1});
    b.Torus(0.3f, 0.03f, 16, 4);
  }
  return b.Build();
}

MeshData Shield() {
  MeshBuilder b;
  b.Paint(Hex(0x7AD8FF));
  b.Place({0, 0.5f, 0});
  b.Extrude({{-0.35f, 0.35f}, {0.35f, 0.35f}, {0.35f, 0.0f}, {0.0f, -0.4f}, {-0.35f, 0.0f}}, 0.06f);
  b.Paint(Hex(0xFFFFFF));
  b.Place({0, 0.5f, 0.04f});
  b.Extrude(StarOutline(5, 0.16f, 0.07f), 0.03f);
  return b.Build();
}

GeneratedModel Funnel(int element) {
  const std::string name = std::string("Funnel") + kElements[element];
  MeshBuilder b;
  b.Paint(Hex(0xE8ECF4));
  Ellipsoid(b, {}, {0.16f, 0.12f, 0.22f}, 10, 7);
  b.Paint(Hex(kElementGlow[element]));
  Rod(b, {0, 0, 0.15f}, {0, 0, 0.32f}, 0.05f, 0.04f, 8);
  for (float s : {-1.0f, 1.0f}) {
    b.Place({s * 0.18f, 0, -0.04f});
    b.Extrude({{0.0f, 0.05f}, {s * 0.18f, -0.02f}, {s * 0.16f, -0.08f}, {0.0f, -0.04f}}, 0.03f);
  }
  ModelAssembler m(name);
  // The drone's animated node; the mesh hangs under it so bobbing moves the body.
  const int rig = m.AddNode("RigMain", {0, 0, 0});
  m.AddMesh(name, b.Build(), 0, rig);
  return {"Models/Skill/" + name + ".glb", m.Finish()};
}

MeshData EnemyShot(const std::string& kind) {
  MeshBuilder b;
  if (kind == "Fire") {
    b.Paint(Hex(0xFF5A2A));
    Ellipsoid(b, {}, {0.16f, 0.16f, 0.16f}, 10, 7);
    b.Paint(Hex(0xFFB03A));
    Rod(b, {0, 0, -0.08f}, {0, 0.03f, -0.4f}, 0.13f, 0.0f, 8);
  } else if (kind == "Thunder") {
    b.Paint(Hex(0xFFD83A));
    b.Icosphere(0.14f, 1, true);
    b.Paint(Hex(0xFF8A2A));
    for (int i = 0; i < 6; ++i) {
      Vector3 d = Quaternion::Euler(0, 60.0f * static_cast<float>(i), 0) * Vector3(0.2f, 0, 0);
      Rod(b, d * 0.5f, d * 1.4f, 0.05f, 0.0f, 4);
    }
  } else if (kind == "Orb") {
    b.Paint(Hex(0xB03AE8));
    Ellipsoid(b, {}, {0.15f, 0.15f, 0.15f}, 10, 7);
    b.Paint(Hex(0xFFD0FF));
    Ellipsoid(b, {}, {0.08f, 0.08f, 0.08f}, 8, 5);
  } else if (kind == "Bubble") {
    b.Paint(Hex(0x8AD0FF));
    Ellipsoid(b, {}, {0.2f, 0.2f, 0.2f}, 12, 8);
    b.Paint(Hex(0xFFFFFF));
    Ellipsoid(b, {-0.07f, 0.09f, 0.1f}, {0.05f, 0.035f, 0.03f}, 6, 4);
  } else if (kind == "Meteo") {
    b.Paint(Hex(0x7A4A3A));
    b.Icosphere(0.45f, 1, true);
    b.Paint(Hex(0xFF7A2A));
    Rod(b, {0, 0.3f, 0}, {0, 1.4f, 0}, 0.35f, 0.0f, 8);
  } else if (kind == "Homing") {
    b.Paint(Hex(0xE83AA0));
    Ellipsoid(b, {}, {0.1f, 0.1f, 0.18f}, 10, 6);
    b.Paint(Hex(0xFFD0F0));
    Rod(b, {0, 0, 0.1f}, {0, 0, 0.26f}, 0.07f, 0.0f, 6);
  } else if (kind == "Parabola") {
    b.Paint(Hex(0x3A2A4A));
    Ellipsoid(b, {}, {0.18f, 0.18f, 0.18f}, 10, 7);
    b.Paint(Hex(0xE8443A));
    Rod(b, {0, 0.15f, 0}, {0.04f, 0.28f, 0}, 0.03f, 0.03f, 5);
    b.Paint(Hex(0xFFD23F));
    Ellipsoid(b, {0.04f, 0.3f, 0}, {0.05f, 0.05f, 0.05f}, 6, 4);
  } else {  // Normal
    b.Paint(Hex(0xFF3A6A));
    Ellipsoid(b, {}, {0.14f, 0.14f, 0.14f}, 10, 7);
    b.Paint(Hex(0xFFFFFF));
    Ellipsoid(b, {}, {0.075f, 0.075f, 0.075f}, 8, 5);
  }
  return b.Build();
}

}  // namespace

std::vector<GeneratedModel> BuildBulletModels() {
  std::vector<GeneratedModel> out;
  for (int e = 0; e < 5; ++e) {
    const std::string n = kElements[e];
    out.push_back(
        Glowing("Models/Bullet/Player/" + n + ".glb", "PlayerBullet" + n, PlayerShot(e), Hex(kElementGlow[e]) * 0.5f));
    if (e > 0)
      out.push_back(
          Glowing("Models/Skill/Circle" + n + ".glb", "Circle" + n, CircleOrb(e), Hex(kElementGlow[e]) * 0.5f));
  }
  // The orb of all four elements at once (the circle combo).
  out.push_back(Glowing("Models/Skill/CircleAll.glb", "CircleAll", CircleOrb(5), Hex(0xFFFFFF) * 0.4f));
  for (int e = 1; e < 5; ++e) out.push_back(Funnel(e));
  out.push_back(Glowing("Models/Skill/Shield.glb", "Shield", Shield(), Hex(0x7AD8FF) * 0.4f, true));
  for (const char* kind : {"Normal", "Fire", "Thunder", "Orb", "Bubble", "Meteo", "Homing", "Parabola"}) {
    const bool bubble = std::string(kind) == "Bubble";
    out.push_back(Glowing(std::string("Models/Bullet/Enemy/") + kind + ".glb", std::string("EnemyBullet") + kind,
                          EnemyShot(kind), Hex(0xFF3A6A) * 0.25f, bubble));
  }
  return out;
}

}  // namespace modelgen
