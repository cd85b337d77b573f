// Everything on a floor besides characters: gold pieces, the heal, the goal
// and its gates, gimmick statues, floor tiles (1 x 1 units, top face at
// y = 0), wall blocks (1 x 1 x 1 on the ground), water and dressing.

#include <cstdio>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Rig.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

GeneratedModel Simple(const std::string& path, const std::string& name, MeshData mesh,
                      const MaterialData* material = nullptr) {
  ModelAssembler m(name);
  const int mat = material ? m.AddMaterial(*material) : 0;
  m.AddMesh(name, std::move(mesh), mat);
  return {path, m.Finish()};
}

MeshData Coin() {
  // Stands upright facing +z, so a spin about y shows it flashing.
  MeshBuilder b;
  b.Paint(Hex(0xFFC83A));
  Rod(b, {0, 0.25f, -0.025f}, {0, 0.25f, 0.025f}, 0.18f, 0.18f, 14);
  b.Paint(Hex(0xFFF0A0));
  for (float z : {-0.03f, 0.03f}) {
    b.Place({0, 0.25f, z});
    b.Extrude(StarOutline(5, 0.1f, 0.045f), 0.02f);
  }
  return b.Build();
}

MeshData Heart() {
  MeshBuilder b;
  b.Paint(Hex(0xFF4A7A));
  b.Place({0, 0.4f, 0});
  b.Extrude(HeartOutline(0.5f), 0.16f);
  b.Paint(Hex(0xFFD0E0));
  Ellipsoid(b, {-0.1f, 0.5f, 0.08f}, {0.06f, 0.04f, 0.02f}, 6, 4);
  return b.Build();
}

MeshData Potion() {
  MeshBuilder b;
  b.Paint(Hex(0xFF5A8A));
  b.Lathe({{0.0f, 0.0f}, {0.14f, 0.0f}, {0.18f, 0.08f}, {0.18f, 0.2f}, {0.08f, 0.3f}, {0.06f, 0.34f}, {0.0f, 0.34f}},
          12);
  b.Paint(Hex(0x8A5A3C));
  b.Place({0, 0.33f, 0});
  b.Cylinder(0.055f, 0.06f, 8);
  b.Paint(Hex(0xFFFFFF));
  Ellipsoid(b, {-0.08f, 0.15f, 0.12f}, {0.03f, 0.05f, 0.02f}, 6, 4);
  return b.Build();
}

// A gate leaf hinged at its node; it spans toward the goal's centre along x.
MeshData GateLeaf(float side) {
  MeshBuilder b;
  b.Paint(Hex(0xB8C0D8));
  Rod(b, {0, 0, 0}, {0, 1.6f, 0}, 0.12f, 0.1f, 8);
  b.Paint(Hex(0xFFD23F));
  Ellipsoid(b, {0, 1.7f, 0}, {0.14f, 0.14f, 0.14f}, 8, 6);
  b.Paint(Hex(0x5A7AE8));
  BoxAt(b, {-side * 0.45f, 0.7f, 0}, {0.8f, 1.2f, 0.08f});
  b.Paint(Hex(0xFFFFFF));
  b.Place({-side * 0.45f, 0.8f, 0.05f});
  b.Extrude(StarOutline(5, 0.18f, 0.08f), 0.03f);
  return b.Build();
}

GeneratedModel Goal() {
  ModelAssembler m("GoalObject");
  MeshBuilder base;
  base.Paint(Hex(0xE8ECF4));
  base.Place({0, -0.02f, 0});
  base.Cylinder(1.1f, 1.0f, 0.1f, 20);
  base.Paint(Hex(0x7AD8FF));
  base.Place({0, 0.08f, 0});
  base.Torus(0.8f, 0.05f, 20, 4);
  m.AddMesh("GoalBase", base.Build());
  // Gate nodes sit on the hinges; opening swings them about y.
  for (float s : {-1.0f, 1.0f}) {
    const char* name = s < 0 ? "GateL" : "GateR";
    const int gate = m.AddNode(name, {s * 0.9f, 0, 0});
    m.AddMesh(std::string(name) + "Mesh", GateLeaf(s), 0, gate);
  }
  m.AddNode("Light", {0, 2.0f, 0});
  m.AddNode("Trigger", {0, 0, 0});
  return {"Models/Stage/GoalObject.glb", m.Finish()};
}

// The ring under the enemy the heroine is aiming at: flat on the ground,
// with four pointers closing in on the target so it reads at a glance even
// under a crowd. Drawn at the marker's own height, so it sits at y = 0 here.
MeshData TargetRing(uint32_t colour) {
  MeshBuilder b;
  b.Paint(Hex(colour));
  b.Place({0, 0.01f, 0}, Quaternion::identity(), {1, 0.25f, 1});
  b.Torus(0.5f, 0.05f, 28, 4);
  for (int i = 0; i < 4; ++i) {
    const float yaw = 45.0f + 90.0f * static_cast<float>(i);
    const Quaternion turn = Quaternion::Euler(0, yaw, 0);
    // Extrude works in the xy plane: lay the pointer flat, tip toward the centre.
    b.Place(turn * Vector3{0, 0.01f, 0.62f}, turn * Quaternion::Euler(90, 0, 0));
    b.Extrude({{-0.11f, 0.1f}, {0.11f, 0.1f}, {0.0f, -0.05f}}, 0.02f);
  }
  return b.Build();
}

MeshData Statue(bool devil) {
  MeshBuilder b;
  b.Paint(Hex(devil ? 0x4A3A5A : 0xE8ECF4));
  b.Place(Vector3::zero());
  b.Cylinder(0.4f, 0.35f, 0.25f, 12);
  b.Paint(Hex(devil ? 0x6A2A4A : 0xFFFFFF));
  b.Place({0, 0.25f, 0});
  b.Cylinder(0.25f, 0.14f, 0.6f, 12);
  Ellipsoid(b, {0, 1.02f, 0}, {0.2f, 0.2f, 0.2f}, 10, 7);
  for (float s : {-1.0f, 1.0f}) {
    b.Paint(Hex(devil ? 0x2A1A2A : 0xFFF4C0));
    b.Place({s * 0.22f, 0.75f, -0.12f}, Quaternion::Euler(0, s * -20.0f, 0));
    b.Extrude({{0.0f, 0.0f}, {s * 0.45f, 0.3f}, {s * 0.4f, -0.1f}, {s * 0.2f, -0.25f}}, 0.04f);
  }
  b.Paint(Hex(0x202020));
  for (float s : {-1.0f, 1.0f}) Ellipsoid(b, {s * 0.07f, 1.04f, 0.17f}, {0.03f, 0.04f, 0.02f}, 6, 4);
  if (devil) {
    b.Paint(Hex(0xE8344E));
    for (float s : {-1.0f, 1.0f}) Rod(b, {s * 0.1f, 1.15f, 0}, {s * 0.2f, 1.38f, 0}, 0.05f, 0.0f, 6);
    Rod(b, {0, 0.4f, -0.15f}, {0, 0.2f, -0.45f}, 0.03f, 0.03f, 5);
  } else {
    b.Paint(Hex(0xFFD23F));
    b.Place({0, 1.32f, 0});
    b.Torus(0.16f, 0.025f, 16, 4);
  }
  return b.Build();
}

MeshData Roulette() {
  MeshBuilder b;
  b.Paint(Hex(0x8A5A3C));
  b.Place(Vector3::zero());
  b.Cylinder(0.35f, 0.3f, 0.2f, 12);
  Rod(b, {0, 0.2f, 0}, {0, 0.9f, 0}, 0.06f, 0.06f, 6);
  const uint32_t slices[] = {0xE8443A, 0xFFD23F, 0x5AC18E, 0x5C8DF0, 0xFF7EB6, 0xFF9A3C};
  for (int i = 0; i < 6; ++i) {
    float a0 = 60.0f * static_cast<float>(i) * Mathf::Deg2Rad, a1 = a0 + 60.0f * Mathf::Deg2Rad;
    std::vector<Vector2> wedge = {{0, 0}};
    for (int k = 0; k <= 4; ++k) {
      float a = a0 + (a1 - a0) * static_cast<float>(k) / 4.0f;
      wedge.push_back({std::cos(a) * 0.55f, std::sin(a) * 0.55f});
    }
    b.Paint(Hex(slices[i]));
    b.Place({0, 1.3f, 0.06f});
    b.Extrude(wedge, 0.06f);
  }
  b.Paint(Hex(0xFFFFFF));
  Rod(b, {0, 1.3f, 0.09f}, {0, 1.3f, 0.14f}, 0.08f, 0.08f, 8);
  b.Paint(Hex(0xE8344E));
  b.Place({0, 1.92f, 0.1f});
  b.Extrude({{-0.08f, 0.05f}, {0.08f, 0.05f}, {0.0f, -0.12f}}, 0.05f);
  return b.Build();
}

struct Tile {
  const char* name;
  uint32_t top, side, detail;
};

// A slab `size` wide whose top shows only round a cap `cap` wide that stands
// on it: the rest of its top lies inside the cap, never seen, yet would be
// rasterised over the whole floor. A flat frame takes the top's place,
// reaching a little under the cap so no crack opens along the cap's foot.
MeshData SlabUnderCap(Color colour, Vector3 centre, Vector3 size, float cap) {
  MeshBuilder b;
  b.Paint(colour);
  BoxAt(b, centre, size);
  MeshData m = b.Build();
  const float top = centre.y + size.y * 0.5f;
  auto onTop = [&](uint32_t v) { return std::abs(m.positions[v].y - top) < 1e-4f && m.normals[v].y > 0.99f; };
  std::vector<uint32_t> kept;
  float winding = 0;  // the top's own turn, which the frame keeps
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], c = m.indices[i + 1], d = m.indices[i + 2];
    if (onTop(a) && onTop(c) && onTop(d)) {
      winding = Vector3::Cross(m.positions[c] - m.positions[a], m.positions[d] - m.positions[a]).y;
      continue;
    }
    kept.insert(kept.end(), {a, c, d});
  }
  m.indices = std::move(kept);
  const float hx = size.x * 0.5f, hz = size.z * 0.5f, in = cap * 0.5f - 0.02f;
  auto quad = [&](float x0, float z0, float x1, float z1) {
    const auto first = static_cast<uint32_t>(m.positions.size());
    for (Vector3 p : {Vector3{x0, top, z0}, Vector3{x1, top, z0}, Vector3{x1, top, z1}, Vector3{x0, top, z1}}) {
      m.positions.push_back(p + Vector3{centre.x, 0, centre.z});
      m.normals.push_back(Vector3::up());
      m.colors.push_back(colour);
      if (!m.uvs.empty()) m.uvs.push_back({0, 0});  // the tiles are untextured
    }
    // (x0, z0) -> (x1, z0) -> (x1, z1) turns against +y when x1 > x0 and z1 > z0.
    const bool same = winding < 0;
    const uint32_t tri[6] = {0, same ? 1u : 2u, same ? 2u : 1u, 0, same ? 2u : 3u, same ? 3u : 2u};
    for (uint32_t k : tri) m.indices.push_back(first + k);
  };
  quad(-hx, -hz, hx, -in);
  quad(-hx, in, hx, hz);
  quad(-hx, -in, -in, in);
  quad(in, -in, hx, in);
  return m;
}

MeshData FloorTile(const Tile& t, int variant) {
  MeshBuilder b;
  // The top first: it hides the slab's frame but for the seams, and the
  // depth test then spares shading the slab's sides under the next tile.
  b.Paint(Hex(t.top));
  BoxAt(b, {0, -0.02f, 0}, {0.96f, 0.04f, 0.96f});
  b.Place(Vector3::zero());
  b.Append(SlabUnderCap(Hex(t.side), {0, -0.11f, 0}, {1.0f, 0.2f, 1.0f}, 0.96f));
  b.Paint(Hex(t.detail));
  // A few flat specks so large floors do not look like one slab; placed by the variant.
  for (int i = 0; i < 3; ++i) {
    float x = -0.3f + 0.27f * static_cast<float>((i * 2 + variant) % 3);
    float z = -0.28f + 0.3f * static_cast<float>((i + variant * 2) % 3);
    BoxAt(b, {x, 0.002f, z}, {0.12f, 0.004f, 0.08f}, Quaternion::Euler(0, 25.0f * static_cast<float>(i + variant), 0));
  }
  return b.Build();
}

MeshData AccelTile() {
  MeshBuilder b;
  b.Paint(Hex(0x3A5AB0));
  BoxAt(b, {0, -0.1f, 0}, {1.0f, 0.2f, 1.0f});
  b.Paint(Hex(0x7AD8FF));
  for (float z : {-0.25f, 0.15f}) {
    b.Place({0, 0.005f, z}, Quaternion::Euler(90, 0, 0));
    b.Extrude({{-0.35f, -0.05f}, {0.0f, -0.3f}, {0.35f, -0.05f}, {0.35f, 0.08f}, {0.0f, -0.17f}, {-0.35f, 0.08f}},
              0.01f);
  }
  return b.Build();
}

MeshData SwampTile() {
  MeshBuilder b;
  b.Paint(Hex(0x5A3A6A));
  BoxAt(b, {0, -0.1f, 0}, {1.0f, 0.2f, 1.0f});
  b.Paint(Hex(0x8A5AA0));
  for (int i = 0; i < 4; ++i) {
    float a = 90.0f * static_cast<float>(i) * Mathf::Deg2Rad + 0.6f;
    Dome(b, {std::cos(a) * 0.28f, 0.0f, std::sin(a) * 0.28f}, 0.06f + 0.02f * static_cast<float>(i % 2), 0.0f,
         Vector3::up(), 8, 2);
  }
  return b.Build();
}

MeshData LavaTile() {
  MeshBuilder b;
  b.Paint(Hex(0xE8442A));
  BoxAt(b, {0, -0.1f, 0}, {1.0f, 0.2f, 1.0f});
  b.Paint(Hex(0xFFD23F));
  for (int i = 0; i < 3; ++i)
    BoxAt(b, {-0.25f + 0.25f * static_cast<float>(i), 0.003f, 0.2f * static_cast<float>(i % 2 ? 1 : -1)},
          {0.35f, 0.006f, 0.05f}, Quaternion::Euler(0, 35.0f * static_cast<float>(i) - 30.0f, 0));
  return b.Build();
}

// Drops the triangles lying wholly inside an opaque box of the same mesh:
// nothing ever sees them, yet each costs its vertices twice a frame (the
// surface and the outline hull, which pushes them further in).
void DropInside(MeshData& m, Vector3 lo, Vector3 hi) {
  auto inside = [&](uint32_t v) {
    const Vector3 p = m.positions[v];
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
  };
  std::vector<uint32_t> kept;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
    if (!inside(m.indices[i]) || !inside(m.indices[i + 1]) || !inside(m.indices[i + 2]))
      kept.insert(kept.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
  m.indices = std::move(kept);
}

// The triangles of `m` that `keep` picks, given their first corner's normal
// and their centre.
template <class Keep>
MeshData Triangles(const MeshData& m, Keep keep) {
  MeshData out = m;
  out.indices.clear();
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3 centre = (m.positions[m.indices[i]] + m.positions[m.indices[i + 1]] + m.positions[m.indices[i + 2]]) / 3.0f;
    if (keep(m.normals[m.indices[i]], centre))
      out.indices.insert(out.indices.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
  }
  return out;
}

// Keeps only the vertices the triangles use, in the order they first use them.
void DropUnused(MeshData& m) {
  std::vector<uint32_t> remap(m.vertexCount(), UINT32_MAX);
  MeshData out = m;
  out.positions.clear(), out.normals.clear(), out.colors.clear(), out.uvs.clear();
  for (uint32_t& i : out.indices) {
    if (remap[i] == UINT32_MAX) {
      remap[i] = static_cast<uint32_t>(out.positions.size());
      out.positions.push_back(m.positions[i]);
      out.normals.push_back(m.normals[i]);
      if (!m.colors.empty()) out.colors.push_back(m.colors[i]);
      if (!m.uvs.empty()) out.uvs.push_back(m.uvs[i]);
    }
    i = remap[i];
  }
  m = std::move(out);
}

bool FacesUp(Vector3 n, Vector3) { return n.y > 0.5f; }

// Which sides of a wall block another block stands against, so that nothing
// of them can be seen: bit 0 the far side (+z), 1 the right (+x), 2 the near
// (-z), 3 the left (-x). A floor's walls stand in runs, and a block's bricks
// and mortar against its neighbour's would be rasterised for nothing, and
// those facing the camera in full.
constexpr int kWallSides = 4;
constexpr const char* kWallSideLetters = "FRNL";

bool SideHidden(int hiddenSides, Vector3 outward) {
  const Vector3 dirs[kWallSides] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  for (int s = 0; s < kWallSides; ++s)
    if ((hiddenSides >> s & 1) && Vector3::Dot(outward, dirs[s]) > 0.9f) return true;
  return false;
}

MeshData WallBlock(uint32_t face, uint32_t mortar, float height, int hiddenSides = 0) {
  MeshBuilder b;
  // Bricks standing slightly proud of the core on every side. They come
  // before the core so that the depth test spares shading the core behind
  // them: only the mortar between them is drawn twice over.
  b.Paint(Hex(face));
  const int rows = std::max(1, static_cast<int>(height / 0.25f));
  const float rowHeight = height / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r) {
    const float y = (static_cast<float>(r) + 0.5f) * rowHeight;
    // Running bond: two bricks, then a brick between two halves.
    const std::vector<std::pair<float, float>> bricks =
        (r % 2) ? std::vector<std::pair<float, float>>{{-0.385f, 0.21f}, {0.0f, 0.5f}, {0.385f, 0.21f}}
                : std::vector<std::pair<float, float>>{{-0.25f, 0.48f}, {0.25f, 0.48f}};
    for (auto [u, w] : bricks)
      for (int side = 0; side < 4; ++side) {
        Quaternion q = Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0);
        if (SideHidden(hiddenSides, q * Vector3(0, 0, 1))) continue;
        BoxAt(b, q * Vector3(u, 0, 0.5f) + Vector3(0, y, 0), {w - 0.03f, rowHeight - 0.04f, 0.03f}, q);
      }
  }
  MeshData bricks = b.Build();
  // The bricks' backs, sunk in the core.
  DropInside(bricks, {-0.5f, 0.0f, -0.5f}, {0.5f, height, 0.5f});
  MeshBuilder parts;
  parts.Paint(Hex(mortar));
  BoxAt(parts, {0, height * 0.5f, 0}, {1.0f, height, 1.0f});
  const MeshData core = Triangles(parts.Build(), [&](Vector3 n, Vector3) { return !SideHidden(hiddenSides, n); });
  // Bricks and core are inked as one block: outlined brick by brick, every
  // brick's far faces filled the wall's whole area again (three times the
  // wall's pixels and most of a floor's outline triangles) for a line that
  // shows only round the block. The bricks' undersides keep their ink in the
  // mortar below them, the cap its own (the seams between blocks), and a box
  // round the bricks makes the block's.
  // (The lowest row's ink is the box's rim, below.)
  auto under = [](Vector3 n, Vector3 c) { return n.y < -0.5f && c.y > 0.03f; };
  MeshData m = Triangles(bricks, [&](Vector3 n, Vector3 c) { return !under(n, c); });
  AppendMesh(m, Triangles(core, [](Vector3 n, Vector3 c) { return !FacesUp(n, c); }));
  m.surfaceOnlyTriangles = static_cast<uint32_t>(m.triangleCount());
  AppendMesh(m, Triangles(bricks, under));
  MeshBuilder cap;
  cap.Paint(Hex(face));
  BoxAt(cap, {0, height + 0.02f, 0}, {0.98f, 0.04f, 0.98f});
  // Its bottom lies on the core: never seen, and its hull would fill the whole top again.
  AppendMesh(m, Triangles(cap.Build(), [](Vector3 n, Vector3) { return n.y > -0.5f; }));
  // The core's top after the cap, as the cap came before the whole core.
  AppendMesh(m, Triangles(core, FacesUp));
  MeshBuilder ink;
  BoxAt(ink, {0, height * 0.5f, 0}, {1.03f, height - 0.04f, 1.03f});
  MeshData hull = Triangles(ink.Build(), [](Vector3 n, Vector3) { return n.y > -0.5f; });
  // Of the box's underside only the rim can show (the block stands on the
  // rest); whole, it filled the block's footprint again for that rim.
  MeshBuilder rim;
  for (float side : {-1.0f, 1.0f}) {
    BoxAt(rim, {0, 0.03f, side * 0.465f}, {1.03f, 0.02f, 0.1f});
    BoxAt(rim, {side * 0.465f, 0.03f, 0}, {0.1f, 0.02f, 0.83f});
  }
  AppendMesh(hull, Triangles(rim.Build(), [](Vector3 n, Vector3) { return n.y < -0.5f; }));
  m.outlineOnlyTriangles = static_cast<uint32_t>(hull.triangleCount());
  AppendMesh(m, hull);
  DropUnused(m);
  return m;
}

MeshData MovingWall() {
  MeshBuilder b;
  b.Paint(Hex(0x8A92A8));
  BoxAt(b, {0, 0.5f, 0}, {1.0f, 1.0f, 1.0f});
  b.Paint(Hex(0xFFD23F));
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 4; ++side) {
      Quaternion q = Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0);
      BoxAt(b, q * Vector3(-0.3f + 0.3f * static_cast<float>(i), 0.85f, 0.5f), {0.14f, 0.2f, 0.02f},
            q * Quaternion::Euler(0, 0, 35));
    }
  return b.Build();
}

MeshData Water() {
  MeshBuilder b;
  b.Paint(Hex(0x4AB8F0));
  BoxAt(b, {0, -0.06f, 0}, {1.0f, 0.02f, 1.0f});
  return b.Build();
}

MeshData RoundTree(uint32_t leaves) {
  MeshBuilder b;
  b.Paint(Hex(0x8A5A3C));
  b.Place(Vector3::zero());
  b.Cylinder(0.14f, 0.1f, 0.7f, 8);
  b.Paint(Hex(leaves));
  b.Place({0, 1.1f, 0}, Quaternion::identity(), {0.6f, 0.55f, 0.6f});
  b.Icosphere(1.0f, 1, true);
  b.Place({0.3f, 0.85f, 0.15f}, Quaternion::identity(), {0.32f, 0.3f, 0.32f});
  b.Icosphere(1.0f, 1, true);
  return b.Build();
}

MeshData PineTree(uint32_t leaves) {
  MeshBuilder b;
  b.Paint(Hex(0x7A4A2A));
  b.Place(Vector3::zero());
  b.Cylinder(0.12f, 0.09f, 0.5f, 8);
  b.Paint(Hex(leaves));
  for (int i = 0; i < 3; ++i) {
    float t = static_cast<float>(i);
    b.Place({0, 0.4f + 0.42f * t, 0});
    b.Cone(0.6f - 0.14f * t, 0.7f - 0.1f * t, 8);
  }
  return b.Build();
}

MeshData Rock(float size, uint32_t colour, float squash) {
  MeshBuilder b;
  b.Paint(Hex(colour));
  b.Place({0, size * squash * 0.7f, 0}, Quaternion::Euler(0, 20, 10), {size, size * squash, size * 0.85f});
  b.Icosphere(1.0f, 0, true);
  return b.Build();
}

MeshData Bush(uint32_t colour, uint32_t berry) {
  MeshBuilder b;
  b.Paint(Hex(colour));
  for (int i = 0; i < 3; ++i) {
    float a = 120.0f * static_cast<float>(i) * Mathf::Deg2Rad;
    Ellipsoid(b, {std::cos(a) * 0.18f, 0.2f, std::sin(a) * 0.18f}, {0.26f, 0.22f, 0.26f}, 8, 5);
  }
  b.Paint(Hex(berry));
  for (int i = 0; i < 4; ++i) {
    float a = (90.0f * static_cast<float>(i) + 30.0f) * Mathf::Deg2Rad;
    Ellipsoid(b, {std::cos(a) * 0.3f, 0.3f, std::sin(a) * 0.3f}, {0.04f, 0.04f, 0.04f}, 6, 4);
  }
  return b.Build();
}

MeshData Flower(uint32_t petals) {
  MeshBuilder b;
  b.Paint(Hex(0x4FAF4A));
  Rod(b, {0, 0, 0}, {0, 0.3f, 0}, 0.015f, 0.015f, 5);
  b.Paint(Hex(petals));
  for (int i = 0; i < 5; ++i) {
    float a = 72.0f * static_cast<float>(i) * Mathf::Deg2Rad;
    Ellipsoid(b, {std::cos(a) * 0.06f, 0.31f, std::sin(a) * 0.06f}, {0.05f, 0.015f, 0.05f}, 6, 3);
  }
  b.Paint(Hex(0xFFE35C));
  Ellipsoid(b, {0, 0.32f, 0}, {0.035f, 0.02f, 0.035f}, 6, 3);
  return b.Build();
}

// The title's 3D emblem: a big star over a ribbon, hung under the animated "Logo" node
// (it pulses in scale about its centre); the game's name is drawn over it in text.
GeneratedModel TitleLogo() {
  MeshBuilder b;
  b.Paint(Hex(0xFF6F9F));
  b.Place({0, -0.55f, 0});
  b.Extrude({{-1.6f, 0.22f}, {1.6f, 0.22f}, {1.4f, 0.0f}, {1.6f, -0.22f}, {-1.6f, -0.22f}, {-1.4f, 0.0f}}, 0.12f);
  b.Paint(Hex(0xFFD23F));
  b.Place({0, 0.15f, 0.02f});
  b.Extrude(StarOutline(5, 0.75f, 0.34f), 0.22f);
  b.Paint(Hex(0x9AD8FF));
  for (float s : {-1.0f, 1.0f}) {
    b.Place({s * 1.15f, 0.1f, 0.0f}, Quaternion::Euler(0, 0, s * -15.0f));
    b.Extrude(StarOutline(5, 0.28f, 0.13f), 0.12f);
  }
  ModelAssembler m("TitleLogo");
  const int logo = m.AddNode("Logo", {0, 0, 0});
  m.AddMesh("TitleLogoMesh", b.Build(), 0, logo);
  return {"Models/Title/TitleLogo.glb", m.Finish()};
}

}  // namespace

std::vector<GeneratedModel> BuildStageModels() {
  std::vector<GeneratedModel> out;
  out.push_back(Simple("Models/Pickup/MoneyObject.glb", "MoneyObject", Coin()));
  out.push_back(Simple("Models/Pickup/HealObject.glb", "HealObject", Heart()));
  out.push_back(Simple("Models/Pickup/Potion.glb", "Potion", Potion()));
  out.push_back(Goal());
  out.push_back(Simple("Models/Stage/TargetMarker.glb", "TargetMarker", TargetRing(0xFF4A5A)));
  out.push_back(Simple("Models/Stage/BossTargetMarker.glb", "BossTargetMarker", TargetRing(0xFF2A8A)));
  out.push_back(TitleLogo());
  out.push_back(Simple("Models/Gimmick/Angel.glb", "Angel", Statue(false)));
  out.push_back(Simple("Models/Gimmick/Devil.glb", "Devil", Statue(true)));
  out.push_back(Simple("Models/Gimmick/Roulette.glb", "Roulette", Roulette()));

  const Tile tiles[] = {{"Grass", 0x8ED45A, 0x7A5A3A, 0xB8EC7A},
                        {"Stone", 0xC8C8D0, 0x8A8A98, 0xE0E0E8},
                        {"Sand", 0xF2DCA0, 0xC8A06A, 0xFFF0C8},
                        {"Snow", 0xF4F8FF, 0xA8B8D0, 0xD8E8FF},
                        {"Wood", 0xC8945A, 0x8A5A3C, 0xE0B07A}};
  // Tiles lie edge to edge: an ink line round each would be hidden by its
  // neighbours yet still cost a second pass over the whole floor.
  MaterialData tile = ToonMaterial("tile", 0.0f);
  for (const Tile& t : tiles)
    for (int v = 0; v < 2; ++v) {
      char name[32];
      std::snprintf(name, sizeof name, "Floor%s%02d", t.name, v + 1);
      out.push_back(Simple(std::string("Models/Stage/") + name + ".glb", name, FloorTile(t, v), &tile));
    }
  out.push_back(Simple("Models/Stage/AccelFloor.glb", "AccelFloor", AccelTile()));
  out.push_back(Simple("Models/Stage/SwampFloor.glb", "SwampFloor", SwampTile()));
  MaterialData lava = ToonMaterial("lava");
  lava.emissive = Hex(0xFF5A2A) * 0.4f;
  out.push_back(Simple("Models/Stage/DamageFloor.glb", "DamageFloor", LavaTile(), &lava));

  struct WallKind {
    const char* name;
    uint32_t face, mortar;
  };
  for (const WallKind& w : {WallKind{"WallStone", 0xB8B8C8, 0x7A7A8A}, WallKind{"WallBrick", 0xD87A5A, 0x8A4A3A},
                            WallKind{"WallIce", 0xC8F0FF, 0x7AB0D8}}) {
    out.push_back(Simple(std::string("Models/Stage/") + w.name + ".glb", w.name, WallBlock(w.face, w.mortar, 1.0f)));
    // A floor's blocks in runs: "WallBrick_FN" stands between blocks on its far and near sides.
    for (int hidden = 1; hidden < 1 << kWallSides; ++hidden) {
      std::string name = std::string(w.name) + "_";
      for (int s = 0; s < kWallSides; ++s)
        if (hidden >> s & 1) name += kWallSideLetters[s];
      out.push_back(Simple("Models/Stage/" + name + ".glb", name, WallBlock(w.face, w.mortar, 1.0f, hidden)));
    }
  }
  out.push_back(Simple("Models/Stage/OutsideWall.glb", "OutsideWall", WallBlock(0x6A6A7A, 0x4A4A58, 2.0f)));
  out.push_back(Simple("Models/Stage/MovingWall.glb", "MovingWall", MovingWall()));
  MaterialData water = ToonMaterial("water");
  water.transparent = true;
  water.baseColor = Color(1, 1, 1, 0.7f);
  water.lineWidth = 0.0f;
  out.push_back(Simple("Models/Stage/Water.glb", "Water", Water(), &water));

  out.push_back(Simple("Models/Stage/TreeRound.glb", "TreeRound", RoundTree(0x5AC15A)));
  out.push_back(Simple("Models/Stage/TreeAutumn.glb", "TreeAutumn", RoundTree(0xF2A33A)));
  out.push_back(Simple("Models/Stage/TreePine.glb", "TreePine", PineTree(0x3A9A5A)));
  out.push_back(Simple("Models/Stage/TreeSnow.glb", "TreeSnow", PineTree(0xE8F4FF)));
  out.push_back(Simple("Models/Stage/RockSmall.glb", "RockSmall", Rock(0.3f, 0xA8A8B8, 0.7f)));
  out.push_back(Simple("Models/Stage/RockLarge.glb", "RockLarge", Rock(0.6f, 0x8A8A9A, 0.8f)));
  out.push_back(Simple("Models/Stage/RockSand.glb", "RockSand", Rock(0.45f, 0xC8A06A, 0.6f)));
  out.push_back(Simple("Models/Stage/Bush.glb", "Bush", Bush(0x4FAF4A, 0xE8344E)));
  out.push_back(Simple("Models/Stage/FlowerPink.glb", "FlowerPink", Flower(0xFF7EB6)));
  out.push_back(Simple("Models/Stage/FlowerWhite.glb", "FlowerWhite", Flower(0xFFFFFF)));
  return out;
}

}  // namespace modelgen
