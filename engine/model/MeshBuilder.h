#pragma once
// Procedural mesh building for the model generator and for debug geometry.
//
// A MeshBuilder collects shapes into one MeshData. Each shape is made around
// its own origin and then placed with the current placement (Place), painted
// with the current colour (Paint) and bound rigidly to the current joint
// (Bind). Triangles come out clockwise-front (see ModelData.h) whatever the
// placement, mirrors included. Round shapes get smooth normals so the toon
// outline (drawn by pushing vertices out along normals) stays closed; boxes
// and caps are flat.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/model/ModelData.h"

namespace engine {

// Vertices [begin, end) of a mesh, e.g. one shape's share of a builder.
struct VertexRange {
  uint32_t begin = 0;
  uint32_t end = 0;
  uint32_t size() const { return end - begin; }
};

struct Placement {
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();
  Matrix4x4 matrix() const { return Matrix4x4::TRS(position, rotation, scale); }
};

class MeshBuilder {
 public:
  // Settings for the shapes added after the call.
  MeshBuilder& Place(Vector3 position, Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one());
  MeshBuilder& Place(const Placement& p);
  MeshBuilder& Paint(Color c);
  // Every later vertex follows this joint (index into the skin) with weight 1.
  MeshBuilder& Bind(int joint);

  // Axis-aligned box centred on the origin; size in units.
  VertexRange Box(Vector3 size);
  // Along y, from y = 0 to y = height; radiusBottom or radiusTop may be 0 (a cone).
  VertexRange Cylinder(float radiusBottom, float radiusTop, float height, int segments);
  VertexRange Cylinder(float radius, float height, int segments) { return Cylinder(radius, radius, height, segments); }
  VertexRange Cone(float radius, float height, int segments) { return Cylinder(radius, 0.0f, height, segments); }
  // Latitude/longitude sphere centred on the origin; rings >= 2, segments >= 3.
  VertexRange Sphere(float radius, int segments, int rings);
  // Subdivided icosahedron; faceted = one flat normal per triangle (rocks, gems).
  VertexRange Icosphere(float radius, int subdivisions, bool faceted = false);
  // Along y, from y = 0 to y = height (height >= 2 * radius).
  VertexRange Capsule(float radius, float height, int segments, int rings = 6);
  // Ring lying in the xz plane around the y axis.
  VertexRange Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);
  // A simple polygon in the xy plane (either orientation, may be concave),
  // extruded along z from -depth/2 to depth/2. Fewer than 3 points adds nothing.
  VertexRange Extrude(const std::vector<Vector2>& outline, float depth);
  // Revolves a profile of (radius, y) points, bottom to top, around the y axis.
  VertexRange Lathe(const std::vector<Vector2>& profile, int segments);
  // Another mesh, placed; painted only where it has no colours and bound to the
  // current joint only where it has no joints of its own.
  VertexRange Append(const MeshData& other);

  uint32_t vertexCount() const { return static_cast<uint32_t>(mesh_.positions.size()); }
  MeshData& mesh() { return mesh_; }
  // The finished mesh; joints/weights are kept only when Bind was used.
  MeshData Build() const;

 private:
  uint32_t Vertex(Vector3 p, Vector3 n);
  // Adds a triangle, turned so that it faces along the given outward direction.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  void FlatPolygon(const std::vector<Vector3>& pts, Vector3 normal);

  MeshData mesh_;
  Placement place_;
  Matrix4x4 matrix_ = Matrix4x4::identity();
  Color color_ = Color::white();
  int joint_ = 0;
  bool skinned_ = false;
};

// Free helpers on finished meshes.
void TransformMesh(MeshData& mesh, const Matrix4x4& m);
// Appends src to dst (same material assumed); morph targets of dst get zero deltas for the new vertices.
void AppendMesh(MeshData& dst, const MeshData& src);
void PaintMesh(MeshData& mesh, Color c);
// Triangulates a simple polygon (ear clipping); returns index triples into `pts`, counter-clockwise in xy.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& pts);

struct MeshBounds {
  Vector3 min = Vector3::zero();
  Vector3 max = Vector3::zero();
};
MeshBounds ComputeBounds(const MeshData& mesh);

}  // namespace engine
