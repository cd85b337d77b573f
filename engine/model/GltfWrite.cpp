// ModelData -> glTF. One buffer, one buffer view per accessor, one primitive
// per mesh; the toon settings travel in material extras.

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/model/Gltf.h"
#include "engine/model/GltfAxes.h"

namespace engine {
namespace {

namespace axes = gltf_axes;

// Texture URIs are written as they are; image files stay where they are.
bool KeepImageFile(const std::string*, const std::string*, const tinygltf::Image*, bool, std::string*, void*) {
  return false;
}

// The four channels go out as a plain JSON array in r, g, b, a order.
tinygltf::Value ColorValue(Color c) {
  return tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(double(c.r)), tinygltf::Value(double(c.g)),
                                                tinygltf::Value(double(c.b)), tinygltf::Value(double(c.a))});
}

// Keeps a reference to the model, which must outlive the writer, and fills out_ step by step.
// Indices in ModelData carry over unchanged because materials, meshes, nodes and skins are pushed
// once per source entry, in source order. CheckBeforeWriting has to pass first, since the methods
// here index without checking.
class Writer {
 public:
  explicit Writer(const ModelData& model) : src_(model) {}

  tinygltf::Model Build() {
    out_.asset.version = "2.0";
    out_.asset.generator = "pomra model writer";
    // AddAccessor appends to buffers[0], so the buffer must exist before the first mesh is
    // written.
    out_.buffers.emplace_back();
    for (const MaterialData& m : src_.materials) WriteMaterial(m);
    for (const MeshData& m : src_.meshes) WriteMesh(m);
    WriteNodes();
    for (const SkinData& s : src_.skins) WriteSkin(s);
    // A model of nodes only (markers) has no data; an empty BIN chunk would not read back.
    if (out_.buffers[0].data.empty()) out_.buffers.clear();
    // out_ is a member, so without the move it would be copied. The move also empties it, so a
    // Writer can build once.
    return std::move(out_);
  }

 private:
  // Appends a tightly packed stream to the buffer and returns the accessor index for the caller to
  // store. bytes and count must agree: three float vec3 are 36 bytes with count 3. The padding
  // keeps offsets on 4-byte boundaries, as glTF needs for float and uint32 data; a buffer of 10
  // bytes would first grow to 12.
  int AddAccessor(const void* data, size_t bytes, size_t count, int componentType, int type, int target) {
    std::vector<unsigned char>& buf = out_.buffers[0].data;
    while (buf.size() % 4) buf.push_back(0);
    tinygltf::BufferView bv;
    bv.buffer = 0;
    bv.byteOffset = buf.size();
    bv.byteLength = bytes;
    bv.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buf.insert(buf.end(), p, p + bytes);
    out_.bufferViews.push_back(bv);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(out_.bufferViews.size() - 1);
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    out_.accessors.push_back(a);
    return static_cast<int>(out_.accessors.size() - 1);
  }

  // Mirrored vec3 stream; glTF wants min/max on positions (and on morph position deltas).
  int AddVec3(const std::vector<Vector3>& v, bool bounds) {
    std::vector<float> f;
    f.reserve(v.size() * 3);
    // Bounds are gathered after mirroring because they must describe the stored numbers. The start
    // values only give way to real vertices, so an empty stream gets no bounds at all.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (Vector3 p : v) {
      p = axes::Mirror(p);
      f.insert(f.end(), {p.x, p.y, p.z});
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
    int a = AddAccessor(f.data(), f.size() * 4, v.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                        TINYGLTF_TARGET_ARRAY_BUFFER);
    if (bounds && !v.empty()) {
      out_.accessors[a].minValues = {lo.x, lo.y, lo.z};
      out_.accessors[a].maxValues = {hi.x, hi.y, hi.z};
    }
    return a;
  }

  void WriteMaterial(const MaterialData& m) {
    tinygltf::Material g;
    g.name = m.name;
    g.pbrMetallicRoughness.baseColorFactor = {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a};
    // glTF defaults metallic to 1, so 0 is written explicitly to keep the base colour from looking
    // like metal.
    g.pbrMetallicRoughness.metallicFactor = 0.0;
    g.pbrMetallicRoughness.roughnessFactor = 1.0;
    g.emissiveFactor = {m.emissive.r, m.emissive.g, m.emissive.b};
    g.alphaMode = m.transparent ? "BLEND" : "OPAQUE";
    g.doubleSided = m.doubleSided;
    // The material points to a texture, which points to an image. Two materials naming the same
    // file get separate entries. With no texture the index stays at tinygltf's -1, which means
    // none.
    if (!m.texture.empty()) {
      tinygltf::Image img;
      img.uri = m.texture;
      out_.images.push_back(img);
      tinygltf::Texture tex;
      tex.source = static_cast<int>(out_.images.size() - 1);
      out_.textures.push_back(tex);
      g.pbrMetallicRoughness.baseColorTexture.index = static_cast<int>(out_.textures.size() - 1);
    }
    g.extras = tinygltf::Value(tinygltf::Value::Object{{"toon", tinygltf::Value(m.toon)},
                                                       {"_LineWidth", tinygltf::Value(double(m.lineWidth))},
                                                       {"_LineColor", ColorValue(m.lineColor)}});
    out_.materials.push_back(std::move(g));
  }

  void WriteMesh(const MeshData& m) {
    tinygltf::Mesh mesh;
    mesh.name = m.name;
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    // CheckBeforeWriting lets a negative material through; -1 means none and tinygltf leaves the
    // property out.
    p.material = m.material;
    p.attributes["POSITION"] = AddVec3(m.positions, true);
    // Empty optional streams are left out. The others have as many entries as there are positions,
    // which glTF demands of the attributes in one primitive.
    if (!m.normals.empty()) p.attributes["NORMAL"] = AddVec3(m.normals, false);
    if (!m.uvs.empty())
      p.attributes["TEXCOORD_0"] =
          AddAccessor(m.uvs.data(), m.uvs.size() * sizeof(Vector2), m.uvs.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                      TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (!m.colors.empty())
      p.attributes["COLOR_0"] =
          AddAccessor(m.colors.data(), m.colors.size() * sizeof(Color), m.colors.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                      TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (!m.joints.empty()) {
      // Four uint16 slots make 8 bytes per vertex. glTF reads them as positions in the skin's
      // joint list, not as node indices.
      p.attributes["JOINTS_0"] =
          AddAccessor(m.joints.data(), m.joints.size() * 8, m.joints.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                      TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
      p.attributes["WEIGHTS_0"] =
          AddAccessor(m.weights.data(), m.weights.size() * sizeof(Vector4), m.weights.size(),
                      TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    // Mirroring turns the triangles inside out, so their winding is flipped to match. This needs a
    // copy because the source model is const.
    std::vector<uint32_t> idx = m.indices;
    axes::FlipWinding(idx);
    p.indices = AddAccessor(idx.data(), idx.size() * 4, idx.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                            TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    // Zero counts are not written, so a missing key stands for 0 and a mesh with neither count
    // gets no extras here.
    tinygltf::Value::Object split;
    if (m.surfaceOnlyTriangles) split["surfaceOnlyTriangles"] = tinygltf::Value(static_cast<int>(m.surfaceOnlyTriangles));
    if (m.outlineOnlyTriangles) split["outlineOnlyTriangles"] = tinygltf::Value(static_cast<int>(m.outlineOnlyTriangles));
    if (!split.empty()) p.extras = tinygltf::Value(std::move(split));
    // glTF targets have no name field, so the names go into the mesh extras in target order. An
    // unnamed target still adds an entry, which keeps targetNames[i] in step with targets[i].
    tinygltf::Value::Array names;
    for (const MorphTargetData& t : m.morphTargets) {
      std::map<std::string, int> target;
      target["POSITION"] = AddVec3(t.positionDeltas, true);
      if (!t.normalDeltas.empty()) target["NORMAL"] = AddVec3(t.normalDeltas, false);
      p.targets.push_back(std::move(target));
      names.emplace_back(t.name);
    }
    if (!names.empty()) mesh.extras = tinygltf::Value(tinygltf::Value::Object{{"targetNames", tinygltf::Value(names)}});
    mesh.primitives.push_back(std::move(p));
    out_.meshes.push_back(std::move(mesh));
  }

  void WriteNodes() {
    tinygltf::Scene scene;
    for (size_t i = 0; i < src_.nodes.size(); ++i) {
      const NodeData& n = src_.nodes[i];
      tinygltf::Node g;
      g.name = n.name;
      g.mesh = n.mesh;
      g.skin = n.skin;
      Vector3 t = axes::Mirror(n.position);
      Quaternion q = axes::Mirror(n.rotation);
      // Default translation, rotation and scale are glTF's own defaults, so leaving them out
      // changes nothing.
      if (t != Vector3::zero()) g.translation = {t.x, t.y, t.z};
      if (q != Quaternion::identity()) g.rotation = {q.x, q.y, q.z, q.w};
      if (n.scale != Vector3::one()) g.scale = {n.scale.x, n.scale.y, n.scale.z};
      out_.nodes.push_back(std::move(g));
      // The parent was pushed in an earlier pass, because CheckBeforeWriting demands parent < i.
      // Node 2 with parent 0 adds 2 to the children of node 0; a negative parent makes the node a
      // scene root.
      if (n.parent < 0)
        scene.nodes.push_back(static_cast<int>(i));
      else
        out_.nodes[n.parent].children.push_back(static_cast<int>(i));
    }
    out_.scenes.push_back(std::move(scene));
    out_.defaultScene = 0;
  }

  void WriteSkin(const SkinData& s) {
    tinygltf::Skin g;
    g.name = s.name;
    g.joints = s.joints;
    std::vector<float> f;
    // One matrix per joint is required, so joints beyond the supplied matrices get identity. glTF
    // reads the 16 floats column by column, so the memory order of m.m matters.
    for (size_t k = 0; k < s.joints.size(); ++k) {
      Matrix4x4 m = k < s.inverseBindMatrices.size() ? axes::Mirror(s.inverseBindMatrices[k]) : Matrix4x4::identity();
      f.insert(f.end(), m.m, m.m + 16);
    }
    // The trailing 0 means no buffer target, since this is neither vertex nor index data.
    if (!s.joints.empty())
      g.inverseBindMatrices =
          AddAccessor(f.data(), f.size() * 4, s.joints.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
    out_.skins.push_back(std::move(g));
  }

  const ModelData& src_;
  tinygltf::Model out_;
};

// Returns the first problem found as text, or an empty string when Writer can index the model as
// it stands.
std::string CheckBeforeWriting(const ModelData& m) {
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    const NodeData& n = m.nodes[i];
    const std::string at = "nodes[" + std::to_string(i) + "] '" + n.name + "'";
    // The cast to int matters: compared as unsigned, a root's parent of -1 would become huge and
    // be refused. Parents coming first also rules out cycles.
    if (n.parent >= static_cast<int>(i)) return at + ": parent " + std::to_string(n.parent) + " must come before it";
    if (n.mesh >= static_cast<int>(m.meshes.size())) return at + ": mesh " + std::to_string(n.mesh) + " does not exist";
    if (n.skin >= static_cast<int>(m.skins.size())) return at + ": skin " + std::to_string(n.skin) + " does not exist";
  }
  for (size_t i = 0; i < m.meshes.size(); ++i) {
    const MeshData& me = m.meshes[i];
    const std::string at = "meshes[" + std::to_string(i) + "] '" + me.name + "'";
    const size_t n = me.positions.size();
    // A stream may be absent or full length: with 24 positions, 0 or 24 entries pass and 23 fail.
    // Weights must match joints exactly, so neither can appear alone.
    auto bad = [n](size_t c) { return c != 0 && c != n; };
    if (bad(me.normals.size()) || bad(me.uvs.size()) || bad(me.colors.size()) || bad(me.joints.size()) ||
        me.weights.size() != me.joints.size())
      return at + ": a vertex stream's length differs from the position count";
    if (me.indices.size() % 3) return at + ": index count is not a multiple of 3";
    for (uint32_t ix : me.indices)
      if (ix >= n) return at + ": index " + std::to_string(ix) + " is outside the vertices";
    if (me.material >= static_cast<int>(m.materials.size())) return at + ": material does not exist";
    // Position deltas are mandatory for a target, so an empty list fails unless the mesh has no
    // vertices; normal deltas may be absent.
    for (const MorphTargetData& t : me.morphTargets)
      if (t.positionDeltas.size() != n || bad(t.normalDeltas.size()))
        return at + ": morph target '" + t.name + "' has a wrong number of deltas";
  }
  for (size_t i = 0; i < m.skins.size(); ++i)
    for (int j : m.skins[i].joints)
      if (j < 0 || j >= static_cast<int>(m.nodes.size()))
        return "skins[" + std::to_string(i) + "]: joint node " + std::to_string(j) + " does not exist";
  return {};
}

}  // namespace

// Returns an empty string on success, otherwise a message starting with the path. The model is
// checked before anything on disk is touched.
std::string SaveGltf(const ModelData& model, const std::string& path) {
  if (std::string bad = CheckBeforeWriting(model); !bad.empty()) return path + ": " + bad;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error code is not examined here; if the folder is missing, opening the file fails and the
  // write below reports it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  tinygltf::Model gm = Writer(model).Build();
  tinygltf::TinyGLTF writer;
  writer.SetImageWriter(&KeepImageFile, nullptr);
  // The match is case-sensitive, and other endings produce binary GLB. For "model.gltf" the
  // comparison starts at character 5; the length test keeps the subtraction from wrapping on short
  // paths.
  const bool text = path.size() >= 5 && path.compare(path.size() - 5, 5, ".gltf") == 0;
  // The flags are: do not embed images, embed buffers, pretty-print, binary. Embedding the buffer
  // keeps a .gltf in one file, with no .bin beside it.
  if (!writer.WriteGltfSceneToFile(&gm, path, false, true, text, !text)) return path + ": cannot write the file";
  return {};
}

}  // namespace engine
