// glTF -> ModelData. Every index and byte range in the file is checked before
// use, so a damaged file yields an error naming the file and the JSON path of
// the bad field instead of reading out of bounds.

#include <tiny_gltf.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/model/Gltf.h"
#include "engine/core/internal/JsonParse.h"
#include "engine/model/GltfAxes.h"
#include "engine/model/GltfLimits.h"

namespace engine {
namespace {

namespace axes = gltf_axes;

// Textures are loaded by path elsewhere; keep only the URI.
bool KeepImageUri(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // Reports success with nothing decoded; returning false would make the loader reject the whole
  // model.
  return true;
}

// Narrowing a double beyond a float is undefined: such a file is refused.
bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= FLT_MAX; }
// An empty list passes, so an optional field that the file leaves out is no error here. Callers
// test the length separately before they index into the list.
bool AllFitFloat(const std::vector<double>& v) {
  for (double d : v)
    if (!FitsFloat(d)) return false;
  return true;
}

// A number read from the file, for a message (casting NaN or 1e30 to an integer is undefined).
std::string NumberText(float v) {
  // Nine significant digits tell any two floats apart, and the longest such text, like
  // -3.40282347e+38, fits the buffer easily.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// Reads one component at `p`. The caller has already checked that its bytes exist. Wider types are
// copied with memcpy because a file's offsets and strides need not be aligned for direct access.
float ComponentAsFloat(const unsigned char* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? p[0] / 255.0f : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      auto v = static_cast<int8_t>(p[0]);
      // Signed types have one value more on the negative side: -128 / 127 is about -1.008, so it
      // is clamped to -1. The 16-bit case does the same for -32768.
      return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      // Whole numbers are exact in a float up to 2^24; larger ones are rounded.
      return static_cast<float>(v);
    }
    default:
      return 0.0f;
  }
}

// Why the bytes are not handed to the third-party reader, or empty.
std::string RefuseBeforeParsing(const std::vector<unsigned char>& bytes) {
  // The order of the tests matters: each one makes the next one's reads and subtractions valid.
  // The result is only the reason; the caller puts the file name in front.
  if (bytes.empty()) return "the file is empty";
  if (bytes.size() > kMaxGltfFileBytes)
    return std::to_string(bytes.size()) + " bytes is more than a model file may have";
  // For a text file the view covers all the bytes; for a binary one it is narrowed below to the
  // JSON chunk, so that buffer data is not scanned as if it were JSON.
  std::string_view json(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
    // 12-byte header, then the JSON chunk: length, type "JSON", text.
    if (bytes.size() < 20) return "the binary header is cut short";
    uint32_t chunkLength = 0, chunkType = 0;
    std::memcpy(&chunkLength, bytes.data() + 12, 4);
    std::memcpy(&chunkType, bytes.data() + 16, 4);
    if (chunkType != 0x4E4F534Au) return "the first chunk is not JSON";
    // The subtraction cannot wrap because at least 20 bytes are known to exist. In a 100-byte file
    // the chunk may claim up to 80.
    if (chunkLength > bytes.size() - 20) return "the JSON chunk runs past the end of the file";
    json = json.substr(20, chunkLength);
  }
  if (JsonNestingDepth(json, kMaxGltfJsonDepth) > kMaxGltfJsonDepth)
    return "its JSON is nested deeper than " + std::to_string(kMaxGltfJsonDepth) + " levels";
  return "";
}

// Converts one parsed glTF model into ModelData, stopping at the first problem. It keeps a
// reference to the parsed model, which must outlive it, and its index maps and error text build up
// during Run, so an instance serves for a single Run.
class Reader {
 public:
  Reader(const tinygltf::Model& m, std::string file) : m_(m), file_(std::move(file)) {}

  ModelLoadResult Run() {
    ModelLoadResult result;
    ModelData& out = result.model;
    // The order is fixed by what each step leaves behind: ReadMeshes fills meshMap_ for ReadNodes,
    // ReadNodes fills nodeMap_ for ReadSkins, and CheckSkinning needs the finished nodes, meshes
    // and skins. The && chain skips the remaining steps after a failure.
    if (ReadMaterials(out) && ReadMeshes(out) && ReadNodes(out) && ReadSkins(out) && CheckSkinning(out)) return result;
    // Drops whatever was converted before the failure, so an error never comes with half a model.
    result.model = {};
    result.error = error_;
    return result;
  }

 private:
  // Returns false so that a check can report and leave in one statement. The first message is
  // kept, since it is the one closest to the broken field.
  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + where + ": " + what;
    return false;
  }

  // Reads an accessor into `out` as floats, `comps` per element; accepts any
  // component type (normalised integers are scaled to 0..1 / -1..1).
  bool ReadFloats(int index, const std::vector<int>& allowedComps, const std::string& where, std::vector<float>& out,
                  int& comps, size_t& count) {
    if (index < 0 || index >= static_cast<int>(m_.accessors.size()))
      return Fail(where, "accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = m_.accessors[index];
    const std::string at = "accessors[" + std::to_string(index) + "] (" + where + ")";
    // Read as a plain accessor, a sparse one would silently lose its replacement values.
    if (a.sparse.isSparse) return Fail(at, "sparse accessors are not supported");
    // An unknown type gives a negative count, which is in no caller's list, so it is refused
    // before it can serve as a size.
    comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (std::find(allowedComps.begin(), allowedComps.end(), comps) == allowedComps.end())
      return Fail(at, "type has " + std::to_string(comps) + " components, which this attribute cannot have");
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size <= 0) return Fail(at + ".componentType", "unknown component type " + std::to_string(a.componentType));
    count = a.count;
    const size_t elem = static_cast<size_t>(size) * comps;
    // Every size below is checked before it is used, without overflow, against
    // the bytes really there: a count near 2^60 or an offset near 2^64 must not
    // wrap into a small number that passes.
    if (count > kMaxGltfElements)
      return Fail(at + ".count", std::to_string(count) + " elements is more than a model may have (" +
                                     std::to_string(kMaxGltfElements) + ")");
    if (a.bufferView < 0) {
      // The element count was capped just above, which bounds this allocation even though no bytes
      // in the file back it up.
      out.assign(count * comps, 0.0f);  // an accessor without data reads as zeros
      return true;
    }
    if (a.bufferView >= static_cast<int>(m_.bufferViews.size()))
      return Fail(at + ".bufferView", "buffer view " + std::to_string(a.bufferView) + " does not exist");
    const tinygltf::BufferView& bv = m_.bufferViews[a.bufferView];
    const std::string bvAt = "bufferViews[" + std::to_string(a.bufferView) + "]";
    if (bv.buffer < 0 || bv.buffer >= static_cast<int>(m_.buffers.size()))
      return Fail(bvAt + ".buffer", "buffer " + std::to_string(bv.buffer) + " does not exist");
    const std::vector<unsigned char>& data = m_.buffers[bv.buffer].data;
    // The offset is tested first so that the subtraction cannot wrap. With 100 bytes and an offset
    // of 60, a length of up to 40 passes.
    if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset)
      return Fail(bvAt, "range " + std::to_string(bv.byteOffset) + "+" + std::to_string(bv.byteLength) +
                            " runs past the end of buffer " + std::to_string(bv.buffer) + " (" +
                            std::to_string(data.size()) + " bytes)");
    // A stride of zero means tightly packed elements. Since `elem` is at least 1 here, the
    // division below cannot be by zero.
    const size_t stride = bv.byteStride ? bv.byteStride : elem;
    // With no elements, count - 1 would wrap to a huge number; there is also nothing to read, so
    // the test is skipped.
    if (count > 0) {
      // The last element needs only its own bytes, not a full stride. Three floats (12 bytes) at
      // stride 16 in a 60-byte view give (60 - 12) / 16 = 3, so 4 elements fit: the last one
      // starts at byte 48 and ends at 60.
      const bool fits = a.byteOffset <= bv.byteLength && elem <= bv.byteLength - a.byteOffset &&
                        (count - 1) <= (bv.byteLength - a.byteOffset - elem) / stride;
      if (!fits) return Fail(at, std::to_string(count) + " elements do not fit in " + bvAt);
    }
    out.assign(count * comps, 0.0f);
    const unsigned char* base = data.data() + bv.byteOffset + a.byteOffset;
    for (size_t i = 0; i < count; ++i)
      for (int c = 0; c < comps; ++c)
        out[i * comps + c] = ComponentAsFloat(base + i * stride + c * size, a.componentType, a.normalized);
    return true;
  }

  // For data with a single permitted component count, where the caller has no use for the count
  // found.
  bool ReadFloats(int index, int comps, const std::string& where, std::vector<float>& out, size_t& count) {
    int got = 0;
    return ReadFloats(index, {comps}, where, out, got, count);
  }

  // Serves positions, normals and blend shape deltas alike, because negating x is right for
  // points, directions and offsets. `expected` is the primitive's vertex count, which keeps the
  // per-vertex arrays parallel.
  bool ReadVec3(int index, const std::string& where, size_t expected, std::vector<Vector3>& out) {
    std::vector<float> f;
    size_t n = 0;
    if (!ReadFloats(index, 3, where, f, n)) return false;
    if (n != expected) return CountMismatch(where, n, expected);
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = axes::Mirror(Vector3{f[i * 3], f[i * 3 + 1], f[i * 3 + 2]});
    return true;
  }

  bool CountMismatch(const std::string& where, size_t n, size_t expected) {
    return Fail(where, "has " + std::to_string(n) + " elements but POSITION has " + std::to_string(expected));
  }

  // Adds one material per glTF material in file order, so the material index in a primitive stays
  // valid without a map.
  bool ReadMaterials(ModelData& out) {
    for (size_t i = 0; i < m_.materials.size(); ++i) {
      const tinygltf::Material& src = m_.materials[i];
      const std::string at = "materials[" + std::to_string(i) + "]";
      MaterialData mat;
      mat.name = src.name;
      const auto& f = src.pbrMetallicRoughness.baseColorFactor;
      if (!AllFitFloat(f)) return Fail(at + ".pbrMetallicRoughness.baseColorFactor", "must be finite numbers");
      if (!AllFitFloat(src.emissiveFactor)) return Fail(at + ".emissiveFactor", "must be finite numbers");
      // A factor of any other length leaves the MaterialData default in place. The same holds for
      // the emissive colour.
      if (f.size() == 4) mat.baseColor = Color(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
      if (src.emissiveFactor.size() == 3)
        mat.emissive = Color(float(src.emissiveFactor[0]), float(src.emissiveFactor[1]), float(src.emissiveFactor[2]));
      // Only "BLEND" counts as transparent; a "MASK" material is treated as opaque.
      mat.transparent = src.alphaMode == "BLEND";
      mat.doubleSided = src.doubleSided;
      // The image is reached in two hops, material to texture to image, and each index is checked.
      // A negative texture index means that the material has none.
      int tex = src.pbrMetallicRoughness.baseColorTexture.index;
      if (tex >= 0) {
        if (tex >= static_cast<int>(m_.textures.size()))
          return Fail(at + ".pbrMetallicRoughness.baseColorTexture.index",
                      "texture " + std::to_string(tex) + " does not exist");
        int img = m_.textures[tex].source;
        if (img < 0 || img >= static_cast<int>(m_.images.size()))
          return Fail("textures[" + std::to_string(tex) + "].source",
                      "image " + std::to_string(img) + " does not exist");
        mat.texture = m_.images[img].uri;
      }
      const tinygltf::Value& ex = src.extras;
      if (ex.IsObject()) {
        // The extras are optional: a missing key keeps the default, but a key that is present with
        // the wrong type is an error.
        if (ex.Has("toon")) {
          if (!ex.Get("toon").IsBool()) return Fail(at + ".extras.toon", "must be true or false");
          mat.toon = ex.Get("toon").Get<bool>();
        }
        if (ex.Has("_LineWidth")) {
          if (!ex.Get("_LineWidth").IsNumber() || !FitsFloat(ex.Get("_LineWidth").GetNumberAsDouble()))
            return Fail(at + ".extras._LineWidth", "must be a number");
          mat.lineWidth = static_cast<float>(ex.Get("_LineWidth").GetNumberAsDouble());
        }
        if (ex.Has("_LineColor")) {
          const tinygltf::Value& c = ex.Get("_LineColor");
          if (!c.IsArray() || c.ArrayLen() != 4)
            return Fail(at + ".extras._LineColor", "must be an array of 4 numbers");
          float v[4];
          for (int k = 0; k < 4; ++k) {
            if (!c.Get(k).IsNumber() || !FitsFloat(c.Get(k).GetNumberAsDouble()))
              return Fail(at + ".extras._LineColor", "must be an array of 4 numbers");
            v[k] = static_cast<float>(c.Get(k).GetNumberAsDouble());
          }
          mat.lineColor = Color(v[0], v[1], v[2], v[3]);
        }
      }
      out.materials.push_back(std::move(mat));
    }
    return true;
  }

  bool ReadMeshes(ModelData& out) {
    // Sized before any mesh is read, so a mesh without primitives still has an entry, an empty
    // list that ReadNodes can recognise.
    meshMap_.resize(m_.meshes.size());
    for (size_t mi = 0; mi < m_.meshes.size(); ++mi) {
      const tinygltf::Mesh& mesh = m_.meshes[mi];
      std::vector<std::string> targetNames;
      if (mesh.extras.IsObject() && mesh.extras.Has("targetNames")) {
        const tinygltf::Value& names = mesh.extras.Get("targetNames");
        if (!names.IsArray()) return Fail("meshes[" + std::to_string(mi) + "].extras.targetNames", "must be an array");
        // An entry that is not a string is kept as an empty name instead of being skipped, because
        // names are matched to blend shapes by position. ReadPrimitive then gives that shape a
        // numbered name.
        for (size_t k = 0; k < names.ArrayLen(); ++k)
          targetNames.push_back(
              names.Get(static_cast<int>(k)).IsString() ? names.Get(static_cast<int>(k)).Get<std::string>() : "");
      }
      for (size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
        MeshData md;
        // A mesh "Body" with three primitives becomes "Body", "Body_1" and "Body_2".
        md.name = pi == 0 ? mesh.name : mesh.name + "_" + std::to_string(pi);
        if (!ReadPrimitive(mesh.primitives[pi], targetNames,
                           "meshes[" + std::to_string(mi) + "].primitives[" + std::to_string(pi) + "]", md))
          return false;
        // The size before the push is the index the new mesh is about to get.
        meshMap_[mi].push_back(static_cast<int>(out.meshes.size()));
        out.meshes.push_back(std::move(md));
      }
    }
    return true;
  }

  // Fills `md` from one primitive. POSITION comes first because its count `n` is what the other
  // attributes are measured against, and `f` is a scratch buffer that each read overwrites.
  bool ReadPrimitive(const tinygltf::Primitive& p, const std::vector<std::string>& targetNames, const std::string& at,
                     MeshData& md) {
    // A mode of -1 means that none was set, and glTF's default is triangles.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
      return Fail(at + ".mode", "only triangle lists are supported, found mode " + std::to_string(p.mode));
    auto attr = [&](const char* name) {
      // A missing attribute gives -1, the same as a negative accessor index, so callers only test
      // the sign.
      auto it = p.attributes.find(name);
      return it == p.attributes.end() ? -1 : it->second;
    };
    const int pos = attr("POSITION");
    if (pos < 0) return Fail(at + ".attributes", "POSITION is missing");
    std::vector<float> f;
    size_t n = 0;
    if (!ReadFloats(pos, 3, at + ".attributes.POSITION", f, n)) return false;
    md.positions.resize(n);
    for (size_t i = 0; i < n; ++i) md.positions[i] = axes::Mirror(Vector3{f[i * 3], f[i * 3 + 1], f[i * 3 + 2]});

    // Only the upper end is checked: a negative index means no material and is passed on as it is.
    if (p.material >= static_cast<int>(m_.materials.size()))
      return Fail(at + ".material", "material " + std::to_string(p.material) + " does not exist");
    md.material = p.material;

    if (p.indices >= 0) {
      size_t ni = 0;
      // Indices travel through floats without harm. Vertex counts are capped at 2^24 and floats
      // are exact up to there; 16777217 rounds to 16777216, which is still not below the largest
      // count and is refused.
      if (!ReadFloats(p.indices, 1, at + ".indices", f, ni)) return false;
      md.indices.resize(ni);
      for (size_t i = 0; i < ni; ++i) {
        if (!(f[i] >= 0 && f[i] < static_cast<float>(n)))  // NaN is outside too
          return Fail(at + ".indices", "index " + NumberText(f[i]) + " at " +
                                           std::to_string(i) + " is outside the " + std::to_string(n) + " vertices");
        md.indices[i] = static_cast<uint32_t>(f[i]);
      }
    } else {
      // Without an index list each three vertices in a row form a triangle, so the list is simply
      // 0, 1, 2 and so on.
      md.indices.resize(n);
      for (size_t i = 0; i < n; ++i) md.indices[i] = static_cast<uint32_t>(i);
    }
    // Must come before the winding flip and the outline split, which both work on whole triangles.
    if (md.indices.size() % 3 != 0)
      return Fail(at + ".indices", std::to_string(md.indices.size()) + " indices do not make whole triangles");
    // The positions were mirrored above, so corners 0, 1, 2 become 0, 2, 1 to keep the front face
    // in front. This has to happen before ComputeNormals, whose cross product depends on the
    // corner order.
    axes::FlipWinding(md.indices);
    if (!ReadOutlineSplit(p.extras, at, md)) return false;

    if (int a = attr("NORMAL"); a >= 0) {
      if (!ReadVec3(a, at + ".attributes.NORMAL", n, md.normals)) return false;
    } else {
      ComputeNormals(md);
    }
    if (int a = attr("TEXCOORD_0"); a >= 0) {
      size_t c = 0;
      if (!ReadFloats(a, 2, at + ".attributes.TEXCOORD_0", f, c)) return false;
      if (c != n) return CountMismatch(at + ".attributes.TEXCOORD_0", c, n);
      md.uvs.resize(n);
      for (size_t i = 0; i < n; ++i) md.uvs[i] = {f[i * 2], f[i * 2 + 1]};
    }
    if (int a = attr("COLOR_0"); a >= 0) {
      size_t c = 0;
      int comps = 0;
      // Colours may come as RGB or RGBA; with three components the alpha becomes 1.
      if (!ReadFloats(a, {3, 4}, at + ".attributes.COLOR_0", f, comps, c)) return false;
      if (c != n) return CountMismatch(at + ".attributes.COLOR_0", c, n);
      md.colors.resize(n);
      for (size_t i = 0; i < n; ++i)
        md.colors[i] = {f[i * comps], f[i * comps + 1], f[i * comps + 2], comps == 4 ? f[i * comps + 3] : 1.0f};
    }
    const int ja = attr("JOINTS_0"), wa = attr("WEIGHTS_0");
    if ((ja >= 0) != (wa >= 0)) return Fail(at + ".attributes", "JOINTS_0 and WEIGHTS_0 must come together");
    if (ja >= 0) {
      size_t c = 0;
      if (!ReadFloats(ja, 4, at + ".attributes.JOINTS_0", f, c)) return false;
      if (c != n) return CountMismatch(at + ".attributes.JOINTS_0", c, n);
      md.joints.resize(n);
      for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) {
          float v = f[i * 4 + k];
          // Written so that NaN fails as well. The limit only makes the cast to 16 bits valid;
          // whether the joint exists depends on the skin, which CheckSkinning tests once the nodes
          // are known.
          if (!(v >= 0 && v <= 65535)) return Fail(at + ".attributes.JOINTS_0", "joint index out of range");
          md.joints[i][k] = static_cast<uint16_t>(v);
        }
      if (!ReadFloats(wa, 4, at + ".attributes.WEIGHTS_0", f, c)) return false;
      if (c != n) return CountMismatch(at + ".attributes.WEIGHTS_0", c, n);
      md.weights.resize(n);
      for (size_t i = 0; i < n; ++i) md.weights[i] = {f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]};
    }
    // Dividing avoids a product that could overflow: 65536 vertices allow 2^24 / 65536 = 256 blend
    // shapes. The limit is needed because shapes can share an accessor or leave out POSITION, so a
    // small file could ask for a great deal of memory.
    if (n > 0 && p.targets.size() > kMaxGltfElements / n)
      return Fail(at + ".targets", std::to_string(p.targets.size()) + " blend shapes of " + std::to_string(n) +
                                       " vertices are more than a model may have");
    for (size_t t = 0; t < p.targets.size(); ++t) {
      const std::string tat = at + ".targets[" + std::to_string(t) + "]";
      MorphTargetData mt;
      mt.name = t < targetNames.size() ? targetNames[t] : "";
      // An unnamed shape is called after its place in the list, such as "target2" for the third.
      if (mt.name.empty()) mt.name = "target" + std::to_string(t);
      const auto& tm = p.targets[t];
      if (auto it = tm.find("POSITION"); it != tm.end()) {
        if (!ReadVec3(it->second, tat + ".POSITION", n, mt.positionDeltas)) return false;
      } else {
        // A shape that changes only normals still gets one zero delta per vertex. Missing normal
        // deltas, in contrast, leave their list empty.
        mt.positionDeltas.assign(n, Vector3::zero());
      }
      if (auto it = tm.find("NORMAL"); it != tm.end())
        if (!ReadVec3(it->second, tat + ".NORMAL", n, mt.normalDeltas)) return false;
      md.morphTargets.push_back(std::move(mt));
    }
    return true;
  }

  // Which triangles leave out or make only the outline hull: whole counts
  // that fit in the primitive's triangles together.
  bool ReadOutlineSplit(const tinygltf::Value& extras, const std::string& at, MeshData& md) {
    if (!extras.IsObject()) return true;
    const double triangles = static_cast<double>(md.triangleCount());
    // Both counts draw on the same remainder: of 100 triangles, 60 for the surface only leave at
    // most 40 for the outline only.
    double left = triangles;
    for (auto [key, field] : {std::pair{"surfaceOnlyTriangles", &md.surfaceOnlyTriangles},
                              std::pair{"outlineOnlyTriangles", &md.outlineOnlyTriangles}}) {
      if (!extras.Has(key)) continue;
      const tinygltf::Value& v = extras.Get(key);
      // Anything that is not a number becomes -1, so the range test below reports it like any
      // other bad value.
      const double n = v.IsNumber() ? v.GetNumberAsDouble() : -1.0;
      if (!(n >= 0 && n <= left && n == std::floor(n)))
        return Fail(at + ".extras." + key, "must be a whole number of triangles, together at most the primitive's " +
                                               std::to_string(md.triangleCount()));
      *field = static_cast<uint32_t>(n);
      left -= n;
    }
    return true;
  }

  // Builds smooth normals for a primitive that has none. The cross products are added without
  // normalising, and their length is twice the triangle's area, so larger triangles weigh more at
  // a shared vertex.
  static void ComputeNormals(MeshData& md) {
    md.normals.assign(md.positions.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < md.indices.size(); i += 3) {
      uint32_t a = md.indices[i], b = md.indices[i + 1], c = md.indices[i + 2];
      // Clockwise front faces in a left-handed space: (b - a) x (c - a) points outwards.
      Vector3 n = Vector3::Cross(md.positions[b] - md.positions[a], md.positions[c] - md.positions[a]);
      md.normals[a] += n;
      md.normals[b] += n;
      md.normals[c] += n;
    }
    // The sum is zero for a vertex that no triangle uses or whose triangles have no area. Such a
    // vertex gets the up vector, since a zero vector has no direction.
    for (Vector3& n : md.normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up();
  }

  // Splits a 16-number node matrix into position, rotation and scale, still in glTF space. glTF
  // stores matrices by column, and the straight copy relies on Matrix4x4 doing the same: the
  // translation in elements 12 to 14 must be found at column 3.
  static void Decompose(const std::vector<double>& mm, NodeData& node) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(mm[i]);
    Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    node.position = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    node.scale = {c0.magnitude(), c1.magnitude(), c2.magnitude()};
    // LookRotation rebuilds c0 as c1 x c2, which holds for any proper rotation
    // matrix, so it gives this matrix's rotation (the caller mirrors it afterwards).
    node.rotation = Quaternion::LookRotation(c2.normalized(), c1.normalized());
  }

  // Works in four passes: find each node's parent, fix the output order, convert the nodes in that
  // order, then attach the meshes. Parents are known first because glTF lists only children.
  bool ReadNodes(ModelData& out) {
    const size_t count = m_.nodes.size();
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i)
      for (size_t k = 0; k < m_.nodes[i].children.size(); ++k) {
        int c = m_.nodes[i].children[k];
        const std::string at = "nodes[" + std::to_string(i) + "].children[" + std::to_string(k) + "]";
        if (c < 0 || c >= static_cast<int>(count)) return Fail(at, "node " + std::to_string(c) + " does not exist");
        // This also catches a node that lists the same child twice or names itself as its child.
        if (parent[c] != -1 || c == static_cast<int>(i))
          return Fail(at, "node " + std::to_string(c) + " has more than one parent");
        parent[c] = static_cast<int>(i);
      }
    // Depth-first, children in file order, so parents always precede their
    // children. Walked with a stack of its own: a chain of 200 000 nodes must
    // not exhaust the thread's. With one parent per node, a node never reached
    // from a root is on a cycle.
    nodeMap_.assign(count, -1);
    // Maps output position to glTF node, the inverse of nodeMap_.
    std::vector<int> order;
    order.reserve(count);
    struct Step {
      int node;
      int depth;
    };
    std::vector<Step> stack;
    for (size_t r = 0; r < count; ++r) {
      if (parent[r] != -1) continue;
      // A root counts as level 1, so a chain of 128 nodes passes and the 129th is refused.
      stack.push_back({static_cast<int>(r), 1});
      while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        if (s.depth > kMaxGltfNodeDepth)
          return Fail("nodes[" + std::to_string(s.node) + "]",
                      "lies deeper than " + std::to_string(kMaxGltfNodeDepth) + " levels of children");
        nodeMap_[s.node] = static_cast<int>(order.size());
        order.push_back(s.node);
        const auto& children = m_.nodes[s.node].children;
        // Pushed from last to first because the stack returns the newest entry. For children 4 and
        // 7, node 7 goes in first, then 4 comes out and its whole subtree is placed before 7.
        for (size_t k = children.size(); k-- > 0;) stack.push_back({children[k], s.depth + 1});
      }
    }
    // Every node on a cycle has a parent, so the walk above never starts from one and its entry
    // stays -1.
    for (size_t i = 0; i < count; ++i)
      if (nodeMap_[i] == -1) return Fail("nodes[" + std::to_string(i) + "]", "is part of a cycle of children");

    for (int gi : order) {
      const tinygltf::Node& src = m_.nodes[gi];
      const std::string at = "nodes[" + std::to_string(gi) + "]";
      NodeData nd;
      // The fallback uses the number from the file, not the output position, so it can be looked
      // up there.
      nd.name = src.name.empty() ? "node" + std::to_string(gi) : src.name;
      // The parent's new index is looked up in nodeMap_, and it is smaller than this node's own
      // because of the order chosen above.
      nd.parent = parent[gi] < 0 ? -1 : nodeMap_[parent[gi]];
      if (!AllFitFloat(src.matrix) || !AllFitFloat(src.translation) || !AllFitFloat(src.rotation) ||
          !AllFitFloat(src.scale))
        return Fail(at, "its transform must be finite numbers");
      // A full matrix takes precedence over separate fields. Parts that are absent or of the wrong
      // length keep the NodeData defaults.
      if (src.matrix.size() == 16) {
        Decompose(src.matrix, nd);
      } else {
        if (src.translation.size() == 3)
          nd.position = Vector3(float(src.translation[0]), float(src.translation[1]), float(src.translation[2]));
        if (src.rotation.size() == 4)
          nd.rotation = Quaternion(float(src.rotation[0]), float(src.rotation[1]), float(src.rotation[2]),
                                   float(src.rotation[3]));
        if (src.scale.size() == 3) nd.scale = Vector3(float(src.scale[0]), float(src.scale[1]), float(src.scale[2]));
      }
      // Both branches leave glTF values, so the mirroring is done once here. Scale needs none: it
      // acts along each axis, and flipping x does not change it.
      nd.position = axes::Mirror(nd.position);
      nd.rotation = axes::Mirror(nd.rotation);
      if (src.skin >= static_cast<int>(m_.skins.size()))
        return Fail(at + ".skin", "skin " + std::to_string(src.skin) + " does not exist");
      nd.skin = src.skin;
      if (src.mesh >= static_cast<int>(m_.meshes.size()))
        return Fail(at + ".mesh", "mesh " + std::to_string(src.mesh) + " does not exist");
      // Nodes are added in walk order, so this index equals nodeMap_[gi]; parent links and skin
      // joints depend on that.
      const int self = static_cast<int>(out.nodes.size());
      out.nodes.push_back(nd);
      // Meshes are attached after the loop because extra parts add nodes. Adding them here would
      // shift the later nodes away from their nodeMap_ positions.
      if (src.mesh >= 0) extraPrimitives_.push_back({self, src.mesh});
    }
    // A node holds one mesh per primitive: the first on the node itself, the rest on child nodes.
    for (auto [self, gm] : extraPrimitives_) {
      const std::vector<int>& parts = meshMap_[gm];
      // A mesh without primitives draws nothing, so the node stays as a plain transform.
      if (parts.empty()) continue;
      out.nodes[self].mesh = parts[0];
      for (size_t k = 1; k < parts.size(); ++k) {
        // For "Body" with three parts, the node keeps part 0 and gains "Body_1" and "Body_2" at
        // the end of the list. Nodes are addressed by index here because push_back may move the
        // array and would invalidate a reference.
        NodeData child;
        child.name = out.nodes[self].name + "_" + std::to_string(k);
        child.parent = self;
        child.mesh = parts[k];
        child.skin = out.nodes[self].skin;
        out.nodes.push_back(child);
      }
    }
    return true;
  }

  // Must run after ReadNodes, since joints are stored as output node indices taken from nodeMap_.
  bool ReadSkins(ModelData& out) {
    for (size_t si = 0; si < m_.skins.size(); ++si) {
      const tinygltf::Skin& src = m_.skins[si];
      const std::string at = "skins[" + std::to_string(si) + "]";
      SkinData sk;
      sk.name = src.name;
      for (size_t k = 0; k < src.joints.size(); ++k) {
        int j = src.joints[k];
        if (j < 0 || j >= static_cast<int>(nodeMap_.size()))
          return Fail(at + ".joints[" + std::to_string(k) + "]", "node " + std::to_string(j) + " does not exist");
        sk.joints.push_back(nodeMap_[j]);
      }
      // glTF defines missing inverse bind matrices as identity, and mirroring an identity would
      // change nothing.
      sk.inverseBindMatrices.assign(sk.joints.size(), Matrix4x4::identity());
      if (src.inverseBindMatrices >= 0) {
        std::vector<float> f;
        size_t n = 0;
        if (!ReadFloats(src.inverseBindMatrices, 16, at + ".inverseBindMatrices", f, n)) return false;
        // Surplus matrices are accepted and ignored; too few would leave joints without one.
        if (n < sk.joints.size())
          return Fail(at + ".inverseBindMatrices",
                      std::to_string(n) + " matrices for " + std::to_string(sk.joints.size()) + " joints");
        for (size_t k = 0; k < sk.joints.size(); ++k) {
          Matrix4x4 m;
          // Joint k owns floats 16k to 16k + 15, copied in the column order that Decompose relies
          // on too.
          std::copy(f.begin() + static_cast<long>(k * 16), f.begin() + static_cast<long>(k * 16 + 16), m.m);
          sk.inverseBindMatrices[k] = axes::Mirror(m);
        }
      }
      out.skins.push_back(std::move(sk));
    }
    return true;
  }

  // Checks vertex joints against the skin of each node that has both. This cannot be done while
  // reading the mesh, because the node pairs mesh and skin, and two nodes may use one mesh with
  // skins of different sizes.
  bool CheckSkinning(const ModelData& out) {
    for (size_t i = 0; i < out.nodes.size(); ++i) {
      const NodeData& nd = out.nodes[i];
      if (nd.mesh < 0 || nd.skin < 0) continue;
      const MeshData& md = out.meshes[nd.mesh];
      const size_t joints = out.skins[nd.skin].joints.size();
      for (const auto& j : md.joints)
        for (uint16_t v : j)
          if (v >= joints)
            return Fail("meshes used by node '" + nd.name + "'", "JOINTS_0 refers to joint " + std::to_string(v) +
                                                                     " but its skin has " + std::to_string(joints));
    }
    return true;
  }

  const tinygltf::Model& m_;
  std::string file_;
  // Empty as long as nothing has failed; Fail sets it once.
  std::string error_;
  std::vector<std::vector<int>> meshMap_;  // glTF mesh -> our meshes (one per primitive)
  std::vector<int> nodeMap_;               // glTF node -> our node
  // Pairs of output node and glTF mesh, one for each node with a mesh, not just those with several
  // primitives.
  std::vector<std::pair<int, int>> extraPrimitives_;
};

}  // namespace

ModelLoadResult LoadGltfFromMemory(const std::vector<unsigned char>& bytes, const std::string& sourceName) {
  ModelLoadResult result;
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&KeepImageUri, nullptr);
  tinygltf::Model gm;
  std::string err, warn;
  std::string baseDir;
  // The folder from which the loader resolves relative buffer files; it stays empty when the name
  // has no slash.
  if (auto slash = sourceName.find_last_of('/'); slash != std::string::npos) baseDir = sourceName.substr(0, slash);
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  bool ok = false;
  // The third-party reader gets only what it can take safely: it allocates by
  // what the file claims and recurses into nested JSON.
  if (std::string refused = RefuseBeforeParsing(bytes); !refused.empty()) {
    err = refused;
  } else if (binary) {
    // The size fits in an unsigned int because larger input was refused above.
    ok = loader.LoadBinaryFromMemory(&gm, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), baseDir);
  } else {
    ok = loader.LoadASCIIFromString(&gm, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<unsigned int>(bytes.size()), baseDir);
  }
  if (!ok) {
    result.error = sourceName + ": " + (err.empty() ? "not a readable glTF file" : Trim(err));
    return result;
  }
  ModelLoadResult read = Reader(gm, sourceName).Run();
  if (read.ok()) {
    // The model is named after the file without folder and last extension: "art/hero.v2.glb" gives
    // "hero.v2".
    read.model.name =
        sourceName.substr(sourceName.find_last_of('/') == std::string::npos ? 0 : sourceName.find_last_of('/') + 1);
    if (auto dot = read.model.name.find_last_of('.'); dot != std::string::npos) read.model.name.resize(dot);
  }
  return read;
}

ModelLoadResult LoadGltf(const std::string& path) {
  // Opening at the end makes tellg give the file size without reading anything.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    ModelLoadResult r;
    r.error = path + ": cannot open the file";
    return r;
  }
  // Refuses a large file before it is loaded into memory; LoadGltfFromMemory repeats the test for
  // callers that bring their own bytes. If tellg fails, its -1 turns into a huge unsigned number
  // and is refused here as well.
  if (static_cast<uint64_t>(in.tellg()) > kMaxGltfFileBytes) {
    ModelLoadResult r;
    r.error = path + ": " + std::to_string(static_cast<uint64_t>(in.tellg())) + " bytes is more than a model file may have";
    return r;
  }
  // The stream still stands at the end, so without this the read would yield no bytes.
  in.seekg(0);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadGltfFromMemory(bytes, path);
}

}  // namespace engine
