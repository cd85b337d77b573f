// Shape generators. Orientation of every triangle is settled in one place
// (Triangle), from the vertex normals, so the generators only have to get the
// normals right.

#include "engine/model/MeshBuilder.h"

#include <cmath>
#include <map>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// Inverse transpose of the upper 3x3, as rows of a matrix applied to normals.
struct NormalMatrix {
  // Identity is the fallback when the matrix is too flat to invert, so normals then pass through
  // unchanged.
  float r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Callers read the sign: a negative determinant means the matrix mirrors, so copied triangles
  // need their winding swapped.
  float det = 1.0f;
  explicit NormalMatrix(const Matrix4x4& m) {
    float a[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a[i][j] = m.at(i, j);
    det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
          a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (std::fabs(det) < 1e-20f) return;
    // Cofactor matrix divided by det = inverse transpose.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // Taking the next two rows and columns cyclically builds the cofactor's sign in, so no
        // separate +/- pattern is needed. For i=0, j=1 it gives a12*a20 - a10*a22, already the
        // negated minor.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        r[i][j] = (a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1]) / det;
      }
  }
  // The result is not unit length. With scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0),
  // so callers normalise where they need a direction.
  Vector3 operator*(Vector3 n) const {
    return {r[0][0] * n.x + r[0][1] * n.y + r[0][2] * n.z, r[1][0] * n.x + r[1][1] * n.y + r[1][2] * n.z,
            r[2][0] * n.x + r[2][1] * n.y + r[2][2] * n.z};
  }
};

// Shoelace sum, positive for counterclockwise outlines. The square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and returns 1; listed backwards it returns -1.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of o, a, b: positive when b lies to the left of the line from o to a, zero
// when the three are in line.
float Cross2(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

MeshBuilder& MeshBuilder::Place(Vector3 position, Quaternion rotation, Vector3 scale) {
  return Place(Placement{position, rotation, scale});
}

// Replaces the previous placement rather than stacking on it. It applies to vertices added from
// now on; those already in the mesh are stored transformed and do not move.
MeshBuilder& MeshBuilder::Place(const Placement& p) {
  place_ = p;
  matrix_ = p.matrix();
  return *this;
}

MeshBuilder& MeshBuilder::Paint(Color c) {
  color_ = c;
  return *this;
}

// Sets the joint for later vertices and marks the whole mesh as skinned, which makes Build keep
// the joint and weight streams. Vertices added before the first Bind keep the joint they were
// stored with.
MeshBuilder& MeshBuilder::Bind(int joint) {
  joint_ = joint;
  skinned_ = true;
  return *this;
}

// Adds one entry to five streams at once so they stay the same length, and returns the new index.
// Joint and weight are stored even for an unskinned mesh, because Bind may come later. A negative
// joint is stored as 0, since the slot is unsigned.
uint32_t MeshBuilder::Vertex(Vector3 p, Vector3 n) {
  NormalMatrix nm(matrix_);
  mesh_.positions.push_back(matrix_.MultiplyPoint(p));
  mesh_.normals.push_back((nm * n).normalized());
  mesh_.colors.push_back(color_);
  mesh_.joints.push_back({static_cast<uint16_t>(std::max(joint_, 0)), 0, 0, 0});
  mesh_.weights.push_back({1, 0, 0, 0});
  return vertexCount() - 1;
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
  const auto& p = mesh_.positions;
  // Positions and normals are both stored after placement, so the comparison holds under a
  // mirroring scale too and needs no extra flip.
  Vector3 n = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
  // The cross product's length is twice the area, and this tests its square. Legs of 0.001 at a
  // right angle give 1e-12 and are kept. The vertices of a dropped triangle stay in the mesh.
  if (n.sqrMagnitude() < 1e-14f) return;  // collapsed (poles, cone tips)
  if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  const auto& n = mesh_.normals;
  // Only the sign of the dot product is used, so the sum need not be averaged.
  Triangle(a, b, c, n[a] + n[b] + n[c]);
}

// Corners must run around the edge, in either direction; the split is along a-c. Each half is
// tested separately, so where two corners meet at a pole one half is dropped and the other still
// closes the surface.
void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

// Fans out from the first point, so the points must form a convex outline in order: four points
// give (0,1,2) and (0,2,3). The polygon gets its own vertices, which keeps its edges hard against
// neighbouring faces.
void MeshBuilder::FlatPolygon(const std::vector<Vector3>& pts, Vector3 normal) {
  const uint32_t first = vertexCount();
  for (const Vector3& p : pts) Vertex(p, normal);
  for (uint32_t i = 1; i + 1 < pts.size(); ++i) Triangle(first, first + i, first + i + 1);
}

// Centred on the origin. Six faces with four vertices of their own make 24 vertices and 36
// indices. Like the other shapes, it returns the range from its first vertex to one past its last.
VertexRange MeshBuilder::Box(Vector3 size) {
  const uint32_t begin = vertexCount();
  const Vector3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      Vector3 n;
      n[axis] = s;
      // u and v are the two axes lying in the face; for axis 1 they are 2 and 0. The four sign
      // pairs walk around the face, as FlatPolygon needs.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::vector<Vector3> quad;
      for (auto [du, dv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        Vector3 p;
        p[axis] = s * h[axis];
        p[u] = du * h[u];
        p[v] = dv * h[v];
        quad.push_back(p);
      }
      FlatPolygon(quad, n);
    }
  return {begin, vertexCount()};
}

// Stands on y = 0 and rises to height, with radius rb at the bottom and rt at the top; rt = 0
// makes a cone.
VertexRange MeshBuilder::Cylinder(float rb, float rt, float height, int segments) {
  const uint32_t begin = vertexCount();
  segments = std::max(segments, 3);
  // Tilts the side normals with the taper: rb 1, rt 0, height 1 gives slope 1, so the normals lean
  // up by 45 degrees. Equal radii give 0.
  const float slope = height > 0 ? (rb - rt) / height : 0.0f;
  const uint32_t side = vertexCount();
  // The extra column repeats the first at the full turn, so the quads below need no wrap-around.
  // Eight segments give 9 columns and 18 side vertices.
  for (int i = 0; i <= segments; ++i) {
    float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    float c = std::cos(a), s = std::sin(a);
    Vector3 n = Vector3(c, slope, s).normalized();
    Vertex({c * rb, 0, s * rb}, n);
    Vertex({c * rt, height, s * rt}, n);
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t b0 = side + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    Quad(b0, b1, t1, t0);
  }
  auto cap = [&](float r, float y, Vector3 n) {
    // A cone tip has no disc to close. Other caps get fresh vertices, as sharing the side's would
    // smooth the rim.
    if (r <= 0) return;
    std::vector<Vector3> ring;
    for (int i = 0; i < segments; ++i) {
      float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
      ring.push_back({std::cos(a) * r, y, std::sin(a) * r});
    }
    FlatPolygon(ring, n);
  };
  cap(rb, 0, Vector3::down());
  cap(rt, height, Vector3::up());
  return {begin, vertexCount()};
}

// Centred on the origin, with rows of latitude from the bottom pole to the top. 8 segments and 4
// rings give 5 rows of 9, or 45 vertices. At the poles a whole row falls on one point, and
// Triangle drops the collapsed halves.
VertexRange MeshBuilder::Sphere(float radius, int segments, int rings) {
  const uint32_t begin = vertexCount();
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int j = 0; j <= rings; ++j) {
    float phi = Mathf::PI * (static_cast<float>(j) / static_cast<float>(rings) - 0.5f);
    for (int i = 0; i <= segments; ++i) {
      float th = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
      Vector3 d{std::cos(phi) * std::cos(th), std::sin(phi), std::cos(phi) * std::sin(th)};
      Vertex(d * radius, d);
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      uint32_t a = begin + j * row + i;
      Quad(a, a + 1, a + row + 1, a + row);
    }
  return {begin, vertexCount()};
}

VertexRange MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
  const uint32_t begin = vertexCount();
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // height is the full length including both round ends, so it cannot be less than two radii. At
  // that limit the shape is a sphere.
  height = std::max(height, 2 * radius);
  int rows = 0;
  for (int half = 0; half < 2; ++half) {
    // Each half is a hemisphere around its own centre: radius 0.5 and height 3 put them at y 0.5
    // and 2.5. Both halves include the equator row, and the quads between those two rows form the
    // straight wall. If the centres coincide, that band collapses and is dropped.
    const float cy = half == 0 ? radius : height - radius;
    for (int j = 0; j <= rings; ++j, ++rows) {
      float t = static_cast<float>(j) / static_cast<float>(rings);
      float phi = half == 0 ? -Mathf::PI * 0.5f * (1 - t) : Mathf::PI * 0.5f * t;
      for (int i = 0; i <= segments; ++i) {
        float th = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        Vector3 d{std::cos(phi) * std::cos(th), std::sin(phi), std::cos(phi) * std::sin(th)};
        Vertex(d * radius + Vector3(0, cy, 0), d);
      }
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i < segments; ++i) {
      uint32_t a = begin + j * row + i;
      Quad(a, a + 1, a + row + 1, a + row);
    }
  return {begin, vertexCount()};
}

VertexRange MeshBuilder::Icosphere(float radius, int subdivisions, bool faceted) {
  const uint32_t begin = vertexCount();
  // The golden ratio, which places the 12 corners of a regular icosahedron. They are then scaled
  // to unit length, so they serve as directions and normals alike.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (Vector3& p : v) p = p.normalized();
  std::vector<std::array<uint32_t, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int s = 0; s < subdivisions; ++s) {
    // Caches midpoints by edge so that the two faces sharing an edge also share the new vertex.
    // The ordered key makes (a, b) and (b, a) the same edge. One step turns 12 vertices and 20
    // faces into 42 and 80.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(((v[a] + v[b]) * 0.5f).normalized());
      return mid[key] = static_cast<uint32_t>(v.size() - 1);
    };
    std::vector<std::array<uint32_t, 3>> next;
    for (auto [a, b, c] : f) {
      uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      next.insert(next.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }
    f = std::move(next);
  }
  if (faceted) {
    for (auto [a, b, c] : f) {
      // The direction to the face centre serves as normal for all three corners. Faces share no
      // vertices here: 20 faces need 60, against 12 when smooth.
      Vector3 n = (v[a] + v[b] + v[c]).normalized();
      uint32_t i0 = Vertex(v[a] * radius, n), i1 = Vertex(v[b] * radius, n), i2 = Vertex(v[c] * radius, n);
      Triangle(i0, i1, i2);
    }
  } else {
    // Adding the points in list order makes v[i] vertex begin + i, which the face indices rely on.
    for (const Vector3& p : v) Vertex(p * radius, p);
    for (auto [a, b, c] : f) Triangle(begin + a, begin + b, begin + c);
  }
  return {begin, vertexCount()};
}

// The ring lies flat around the y axis. Angle a goes around the ring and b around the tube: radii
// 2 and 0.5 reach from 1.5 to 2.5 from the axis. Both loops repeat their first position at the
// end, so the grid needs no wrapping.
VertexRange MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  const uint32_t begin = vertexCount();
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  for (int i = 0; i <= majorSegments; ++i) {
    float a = kTwoPi * static_cast<float>(i) / static_cast<float>(majorSegments);
    Vector3 radial{std::cos(a), 0, std::sin(a)};
    for (int j = 0; j <= minorSegments; ++j) {
      float b = kTwoPi * static_cast<float>(j) / static_cast<float>(minorSegments);
      Vector3 n = radial * std::cos(b) + Vector3::up() * std::sin(b);
      Vertex(radial * majorRadius + n * minorRadius, n);
    }
  }
  const uint32_t row = static_cast<uint32_t>(minorSegments + 1);
  for (int i = 0; i < majorSegments; ++i)
    for (int j = 0; j < minorSegments; ++j) {
      uint32_t a = begin + i * row + j;
      Quad(a, a + 1, a + row + 1, a + row);
    }
  return {begin, vertexCount()};
}

// The outline lies in the xy plane and is extruded equally to both sides of z = 0. It may run
// either way round and may be concave. Fewer than three points give an empty range.
VertexRange MeshBuilder::Extrude(const std::vector<Vector2>& outline, float depth) {
  const uint32_t begin = vertexCount();
  if (outline.size() < 3) return {begin, begin};
  const float hz = depth * 0.5f;
  const std::vector<uint32_t> tris = TriangulatePolygon(outline);
  for (float side : {-1.0f, 1.0f}) {
    const uint32_t first = vertexCount();
    for (const Vector2& p : outline) Vertex({p.x, p.y, side * hz}, {0, 0, side});
    // Both caps use the same index list; Triangle turns one of them over to follow its normal.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) Triangle(first + tris[i], first + tris[i + 1], first + tris[i + 2]);
  }
  // For a counterclockwise outline (e.y, -e.x) points outward: the bottom edge (1, 0) gives (0,
  // -1). A clockwise outline needs the opposite sign.
  const float orient = SignedArea(outline) >= 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
    Vector2 e = b - a;
    Vector3 n = Vector3(e.y * orient, -e.x * orient, 0).normalized();
    // A repeated point gives an edge without direction, and so no wall.
    if (n.sqrMagnitude() == 0) continue;
    uint32_t i0 = Vertex({a.x, a.y, -hz}, n), i1 = Vertex({b.x, b.y, -hz}, n);
    uint32_t i2 = Vertex({b.x, b.y, hz}, n), i3 = Vertex({a.x, a.y, hz}, n);
    Quad(i0, i1, i2, i3);
  }
  return {begin, vertexCount()};
}

// Spins a profile around the y axis, with x as radius and y as height. No caps are added, so a
// closed body needs a profile that starts and ends at x = 0.
VertexRange MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments) {
  const uint32_t begin = vertexCount();
  segments = std::max(segments, 3);
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    Vector2 p0 = profile[k], p1 = profile[k + 1];
    Vector2 d = p1 - p0;
    // The surface faces to the right of the direction of travel, so point order decides which side
    // is outside: going up, (0, 1) gives (1, 0), away from the axis. Profile pieces share no
    // vertices, which leaves a crease at each profile point.
    Vector2 n2 = Vector2(d.y, -d.x).normalized();
    if (n2.sqrMagnitude() == 0) continue;
    const uint32_t first = vertexCount();
    for (int i = 0; i <= segments; ++i) {
      float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
      float c = std::cos(a), s = std::sin(a);
      Vector3 n{n2.x * c, n2.y, n2.x * s};
      Vertex({p0.x * c, p0.y, p0.x * s}, n);
      Vertex({p1.x * c, p1.y, p1.x * s}, n);
    }
    for (int i = 0; i < segments; ++i) {
      uint32_t a0 = first + 2 * i, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
      Quad(a0, b0, b1, a1);
    }
  }
  return {begin, vertexCount()};
}

// Copies a finished mesh through the current placement. Missing normals become up, and missing
// colours and joints take the current paint and binding. Joint numbers already in other are kept
// as they are.
VertexRange MeshBuilder::Append(const MeshData& other) {
  const uint32_t begin = vertexCount();
  NormalMatrix nm(matrix_);
  for (size_t i = 0; i < other.positions.size(); ++i) {
    Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3::up();
    mesh_.positions.push_back(matrix_.MultiplyPoint(other.positions[i]));
    mesh_.normals.push_back((nm * n).normalized());
    mesh_.colors.push_back(i < other.colors.size() ? other.colors[i] : color_);
    const bool own = i < other.joints.size() && i < other.weights.size();
    mesh_.joints.push_back(own ? other.joints[i]
                               : std::array<uint16_t, 4>{static_cast<uint16_t>(std::max(joint_, 0)), 0, 0, 0});
    mesh_.weights.push_back(own ? other.weights[i] : Vector4{1, 0, 0, 0});
  }
  if (!other.joints.empty()) skinned_ = true;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    uint32_t a = begin + other.indices[i], b = begin + other.indices[i + 1], c = begin + other.indices[i + 2];
    // These triangles keep their own winding instead of being oriented by normals, so a mirroring
    // placement, such as scale (-1, 1, 1), has to swap two corners here.
    if (nm.det < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  return {begin, vertexCount()};
}

// Works on a copy, so the builder can go on adding afterwards. Without Bind or appended joints,
// the placeholder joint streams are removed and the mesh counts as unskinned.
MeshData MeshBuilder::Build() const {
  MeshData out = mesh_;
  if (!skinned_) {
    out.joints.clear();
    out.weights.clear();
  }
  // Vertices added after a target was set up get extra entries, since CheckBeforeWriting wants one
  // position delta per vertex.
  for (MorphTargetData& t : out.morphTargets) t.positionDeltas.resize(out.positions.size());
  return out;
}

void TransformMesh(MeshData& mesh, const Matrix4x4& m) {
  NormalMatrix nm(m);
  for (Vector3& p : mesh.positions) p = m.MultiplyPoint(p);
  for (Vector3& n : mesh.normals) n = (nm * n).normalized();
  for (MorphTargetData& t : mesh.morphTargets) {
    // Deltas are offsets, so they go through MultiplyVector; MultiplyPoint would add the
    // translation to them as well.
    for (Vector3& d : t.positionDeltas) d = m.MultiplyVector(d);
    for (Vector3& d : t.normalDeltas) d = nm * d;
  }
  if (nm.det < 0)
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
}

void AppendMesh(MeshData& dst, const MeshData& src) {
  // Taken before anything is appended, because both the padding and the index shift need the old
  // vertex count.
  const size_t base = dst.positions.size(), n = src.positions.size();
  auto append = [&](auto& d, const auto& s, auto fill) {
    if (d.empty() && s.empty()) return;
    // Pads the side that lacks the stream. Joining 4 vertices without colours to 3 with colours
    // gives 4 white entries, then the 3 copied ones. A stream missing on both sides stays absent.
    d.resize(base, fill);
    if (s.empty())
      d.resize(base + n, fill);
    else
      d.insert(d.end(), s.begin(), s.end());
  };
  append(dst.normals, src.normals, Vector3::up());
  append(dst.uvs, src.uvs, Vector2{});
  append(dst.colors, src.colors, Color::white());
  append(dst.joints, src.joints, std::array<uint16_t, 4>{0, 0, 0, 0});
  append(dst.weights, src.weights, Vector4{1, 0, 0, 0});
  dst.positions.insert(dst.positions.end(), src.positions.begin(), src.positions.end());
  for (uint32_t i : src.indices) dst.indices.push_back(static_cast<uint32_t>(base) + i);
  // The targets of dst are lengthened so that they still cover all vertices; the appended part has
  // no source deltas.
  for (MorphTargetData& t : dst.morphTargets) {
    t.positionDeltas.resize(base + n);
    if (!t.normalDeltas.empty()) t.normalDeltas.resize(base + n);
  }
}

void PaintMesh(MeshData& mesh, Color c) { mesh.colors.assign(mesh.positions.size(), c); }

// Ear clipping: cuts off one convex corner at a time and returns indices into pts, three per
// triangle. For the square above, corner 0 goes first as (3,0,1), and the remaining ring gives
// (1,2,3).
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& pts) {
  std::vector<uint32_t> out;
  if (pts.size() < 3) return out;
  std::vector<uint32_t> ring(pts.size());
  for (uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
  // Walking the ring counterclockwise lets a positive Cross2 mean a convex corner. Only the index
  // order is reversed, so results still refer to pts.
  if (SignedArea(pts) < 0) std::reverse(ring.begin(), ring.end());
  auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Points on the border count as inside, so a corner whose cut would touch another vertex is
    // not clipped.
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
  };
  size_t guard = ring.size() * ring.size();
  while (ring.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross2(a, b, c) <= 0) continue;  // reflex corner
      bool empty = true;
      for (uint32_t k : ring)
        if (k != ia && k != ib && k != ic && inside(pts[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Removing the corner shifts the ring, so the search starts again from the front.
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: fall back to a fan for what is left
  }
  // In the normal case three corners are left and this adds the last triangle.
  for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
  return out;
}

MeshBounds ComputeBounds(const MeshData& mesh) {
  if (mesh.positions.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  // An empty mesh returns a default MeshBounds.
  MeshBounds b{mesh.positions[0], mesh.positions[0]};
  for (const Vector3& p : mesh.positions) {
    b.min = Vector3::Min(b.min, p);
    b.max = Vector3::Max(b.max, p);
  }
  return b;
}

}  // namespace engine
