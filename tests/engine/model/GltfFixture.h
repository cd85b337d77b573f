#pragma once
// A hand-written glTF text file for import and error tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace model_test {

inline std::string Base64(const std::vector<unsigned char>& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t v = in[i] << 16;
    if (i + 1 < in.size()) v |= in[i + 1] << 8;
    if (i + 2 < in.size()) v |= in[i + 2];
    out += abc[(v >> 18) & 63];
    out += abc[(v >> 12) & 63];
    out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[v & 63] : '=';
  }
  return out;
}

// One triangle (0,0,0) (1,0,0) (0,1,0): counter-clockwise seen from +z, so it
// faces +z in glTF. `extra` is spliced into the JSON top level, `node` into the node.
inline std::string TriangleGltf(const std::string& node = "", const std::string& accessorCount = "3") {
  std::vector<unsigned char> buf(44, 0);
  const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::memcpy(buf.data(), pos, 36);
  const uint16_t idx[3] = {0, 1, 2};
  std::memcpy(buf.data() + 36, idx, 6);
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
    "nodes":[{"name":"tri","mesh":0)" +
         node + R"(}],
    "meshes":[{"name":"tri","primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
    "buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,)" +
         Base64(buf) + R"("}],
    "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
    "accessors":[{"bufferView":0,"componentType":5126,"count":)" +
         accessorCount +
         R"(,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                 {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

}  // namespace model_test
