#pragma once
// CPU-side model data: what the glTF loader produces, what the model generator
// writes and what the renderer uploads.
//
// Space: the engine's left-handed, y-up, +z-forward space; models face +z and
// stand on y = 0. Units are metres-like world units.
//
// Winding: front faces are clockwise when seen from outside, in this
// left-handed space. A renderer that maps to GL clip space by negating z sees
// them counter-clockwise, GL's default front face.
//
// glTF files are right-handed with models also facing +z; the loader and the
// saver convert by negating x (positions, normals, morph deltas, node
// translations; rotations become (x, -y, -z, w); inverse bind matrices are
// conjugated by the mirror) and by reversing each triangle's winding, so a
// round trip gives back the same data.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One blend shape: per-vertex offsets added with the shape's weight (0..1).
struct MorphTargetData {
  std::string name;
  std::vector<Vector3> positionDeltas;  // one per vertex of the mesh
  std::vector<Vector3> normalDeltas;    // empty, or one per vertex
};

// One drawable piece with one material. Optional streams are either empty or
// have exactly one entry per vertex.
struct MeshData {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;                 // unit length
  std::vector<Vector2> uvs;                     // optional; (0,0) is the image's top-left, as in glTF
  std::vector<Color> colors;                    // optional, linear RGBA; multiplies the base colour
  std::vector<std::array<uint16_t, 4>> joints;  // optional; indices into the node's skin `joints`
  std::vector<Vector4> weights;                 // optional, with joints; the four weights sum to 1
  std::vector<uint32_t> indices;                // triangle list, three per triangle
  int material = -1;                            // index into ModelData::materials, -1 = default material
  std::vector<MorphTargetData> morphTargets;    // blend shapes, in index order
  // Fine detail need not carry its own outline: the first `surfaceOnlyTriangles`
  // are drawn as the surface but left out of the outline hull, and the last
  // `outlineOnlyTriangles` (a plainer shape round that detail) make only the
  // hull. Each hull triangle costs its vertices again and the pixels of its
  // whole back face for the thin line it shows, so a brick wall outlined brick
  // by brick drew its walls three times over. 0 and 0: every triangle both.
  uint32_t surfaceOnlyTriangles = 0;
  uint32_t outlineOnlyTriangles = 0;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  bool skinned() const { return !joints.empty(); }
};

// Flat-coloured toon material with an inverted-hull outline. Fields map to
// glTF pbrMetallicRoughness + extras ("toon", "_LineWidth", "_LineColor").
struct MaterialData {
  std::string name;
  Color baseColor = Color::white();  // linear RGBA; alpha < 1 only matters when transparent
  std::string texture;               // base colour image path relative to the asset root; empty = none
  bool toon = true;                  // banded toon lighting; false = plain unlit colour
  float lineWidth = 0.02f;           // "_LineWidth": outline width in model units; 0 = no outline
  Color lineColor = Color::black();  // "_LineColor"
  Color emissive = Color::black();   // added after lighting (glows: bullets, pickups)
  bool transparent = false;          // alpha blended, drawn after opaque geometry
  bool doubleSided = false;
};

// A node of the hierarchy. Nodes are stored parents first: `parent` is -1 or
// smaller than the node's own index.
struct NodeData {
  std::string name;
  int parent = -1;
  Vector3 position = Vector3::zero();  // local, relative to the parent
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();
  int mesh = -1;  // index into ModelData::meshes, -1 = none
  int skin = -1;  // index into ModelData::skins when the mesh is skinned, -1 = none
};

// Bones of a skinned mesh. A vertex's joint index i refers to node joints[i];
// inverseBindMatrices[i] maps model space into that bone's space at bind time.
struct SkinData {
  std::string name;
  std::vector<int> joints;                     // node indices
  std::vector<Matrix4x4> inverseBindMatrices;  // one per joint, column-major
};

struct ModelData {
  std::string name;
  std::vector<MeshData> meshes;
  std::vector<MaterialData> materials;
  std::vector<NodeData> nodes;  // parents first
  std::vector<SkinData> skins;

  // Index of the first node with this name, -1 when there is none.
  int FindNode(const std::string& nodeName) const {
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace engine
