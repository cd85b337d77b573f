// Damaged or wrong files must give an error naming the file (and the field
// when the JSON is readable), never a crash.

#include <gtest/gtest.h>

#include "engine/model/Gltf.h"
#include "tests/engine/model/GltfFixture.h"
#include "tests/engine/model/TempDir.h"
#include "tools/modelgen/Catalogue.h"

namespace {

using namespace engine;
using model_test::TempDir;

// Gives the loader damaged or wrong files and checks that each comes back as an error naming the
// file, and gives SaveGltf a model it must refuse. Binary cases start from ValidGlb(), which saves
// a generated gun and returns its bytes for a Damage function to alter. Text cases start from the
// one-triangle document of TriangleGltf(), changed through its arguments or by swapping a piece of
// JSON with Replace(). The last test overwrites and cuts the valid bytes at many places and reads
// them straight from memory.
std::vector<unsigned char> ValidGlb(const TempDir& dir) {
  const std::string path = dir.File("valid.glb");
  EXPECT_EQ(SaveGltf(modelgen::BuildGun(1), path), "");
  return model_test::ReadBytes(path);
}

TEST(GltfErrors, MissingFileNamesThePath) {
  const ModelLoadResult r = LoadGltf("/nonexistent/dir/model.glb");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("/nonexistent/dir/model.glb"), std::string::npos) << r.error;
}

// The bytes are passed by value, so each function is free to change its own copy. It is a plain
// function pointer, so the lambdas below cannot capture anything.
struct Damage {
  const char* name;
  std::vector<unsigned char> (*make)(std::vector<unsigned char>);
};

class DamagedGlb : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedGlb, GivesAnErrorNamingTheFile) {
  TempDir dir;
  const std::string path = dir.File(std::string(GetParam().name) + ".glb");
  model_test::WriteBytes(path, GetParam().make(ValidGlb(dir)));
  const ModelLoadResult r = LoadGltf(path);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
  // A failed load must not hand back a partly read model.
  EXPECT_TRUE(r.model.meshes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedGlb,
    ::testing::Values(Damage{"empty", [](std::vector<unsigned char>) { return std::vector<unsigned char>{}; }},
                      Damage{"truncated_half",
                             [](std::vector<unsigned char> b) {
                               b.resize(b.size() / 2);
                               return b;
                             }},
                      Damage{"header_only",
                             [](std::vector<unsigned char> b) {
                               // Twelve bytes are exactly the GLB header (magic, version, total
                               // length) with no chunk after it.
                               b.resize(12);
                               return b;
                             }},
                      Damage{"garbage",
                             [](std::vector<unsigned char> b) {
                               // The cast wraps at 256, giving 11, 48, 85 and so on: the right
                               // length, but no glTF magic at the start.
                               for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 37 + 11);
                               return b;
                             }},
                      Damage{"bad_json_in_glb",
                             [](std::vector<unsigned char> b) {
                               // The header takes bytes 0 to 11 and the first chunk's length and
                               // type bytes 12 to 19, so the JSON text starts at 20. Both stay
                               // whole, which lets the reader get as far as parsing the JSON.
                               for (size_t i = 20; i < 60 && i < b.size(); ++i) b[i] = '#';
                               return b;
                             }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The JSON is a std::string because the cases are spliced together at run time.
struct BadField {
  const char* name;
  std::string json;
  const char* field;  // expected in the message
};

class BadGltfField : public ::testing::TestWithParam<BadField> {};

TEST_P(BadGltfField, NamesTheFileAndTheField) {
  TempDir dir;
  const std::string path = dir.File(std::string(GetParam().name) + ".gltf");
  model_test::WriteText(path, GetParam().json);
  const ModelLoadResult r = LoadGltf(path);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(GetParam().field), std::string::npos) << r.error;
}

// Changes the first match only. The text must contain `from`: otherwise find gives npos and
// std::string::replace throws, so a reworded fixture cannot quietly turn a bad case into a valid
// one.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
  return s;
}

// Each case breaks one rule of the triangle file. Thirty positions need 360 bytes where the view
// has 36. Three 16-bit indices starting at offset 2 need 8 bytes where the view has 6. Skin 4 and
// material 0 point into lists the file does not have. Node 0 names itself as its child. One
// surface-only and one outline-only triangle make 2 where the mesh has 1. The expected text gives
// the JSON path, so the message must point at the broken place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadGltfField,
    ::testing::Values(
        BadField{"accessor_too_long", model_test::TriangleGltf("", "30"), "accessors[0]"},
        BadField{"missing_skin", model_test::TriangleGltf(R"(,"skin":4)", "3"), "nodes[0].skin"},
        BadField{"indices_past_buffer_view",
                 Replace(model_test::TriangleGltf("", "3"), R"("count":3,"type":"SCALAR")",
                         R"("count":3,"type":"SCALAR","byteOffset":2)"),
                 "indices"},
        BadField{"no_position", Replace(model_test::TriangleGltf("", "3"), R"({"POSITION":0})", R"({"NORMAL":0})"),
                 "meshes[0].primitives[0].attributes"},
        BadField{"lines_not_triangles",
                 Replace(model_test::TriangleGltf("", "3"), R"("indices":1})", R"("indices":1,"mode":1})"),
                 "meshes[0].primitives[0].mode"},
        BadField{"child_cycle", model_test::TriangleGltf(R"(,"children":[0])", "3"), "nodes[0]"},
        BadField{"missing_material",
                 Replace(model_test::TriangleGltf("", "3"), R"("primitives":[{"attributes")",
                         R"("primitives":[{"material":0,"attributes")"),
                 "meshes[0].primitives[0].material"},
        BadField{"outline_split_past_the_triangles",
                 Replace(model_test::TriangleGltf("", "3"), R"("indices":1})",
                         R"("indices":1,"extras":{"surfaceOnlyTriangles":1,"outlineOnlyTriangles":1}})"),
                 "meshes[0].primitives[0].extras.outlineOnlyTriangles"},
        BadField{"fractional_outline_split",
                 Replace(model_test::TriangleGltf("", "3"), R"("indices":1})",
                         R"("indices":1,"extras":{"surfaceOnlyTriangles":0.5}})"),
                 "meshes[0].primitives[0].extras.surfaceOnlyTriangles"},
        BadField{"bad_line_colour",
                 Replace(model_test::TriangleGltf("", "3"), R"("asset":)",
                         R"("materials":[{"extras":{"_LineColor":[1,2]}}],"asset":)"),
                 "materials[0].extras._LineColor"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GltfErrors, SaveRefusesBrokenModelAndNamesTheMesh) {
  TempDir dir;
  ModelData m;
  MeshData mesh;
  mesh.name = "broken";
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Three vertices allow indices 0 to 2, so 5 points past them.
  mesh.indices = {0, 1, 5};
  m.meshes.push_back(mesh);
  const std::string path = dir.File("broken.glb");
  const std::string err = SaveGltf(m, path);
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_NE(err.find("broken"), std::string::npos) << err;
}

}  // namespace

namespace {

// Corruption anywhere in the file (lengths, offsets, counts, JSON) must be caught, not read past.
TEST(GltfErrors, CorruptionAnywhereIsCaughtOrHarmless) {
  TempDir dir;
  const std::vector<unsigned char> good = ValidGlb(dir);
  size_t failures = 0;
  // Tries about 400 places whatever the file's size: 40000 bytes are walked in steps of 100, and
  // under 800 bytes the step is 1. The bound leaves room for the four bytes written at each place.
  for (size_t at = 0; at + 4 < good.size(); at += std::max<size_t>(1, good.size() / 400)) {
    // Four equal bytes read as a 32-bit number give 0, the largest unsigned value (or -1 when
    // signed), and a large positive number.
    for (unsigned char value : {0x00, 0xFF, 0x7F}) {
      std::vector<unsigned char> bad = good;
      for (size_t k = 0; k < 4; ++k) bad[at + k] = value;
      const ModelLoadResult r = LoadGltfFromMemory(bad, "corrupt.glb");
      // Success is allowed here, because the bytes may fall in vertex data where another value is
      // still valid.
      if (!r.ok()) {
        ++failures;
        EXPECT_EQ(r.error.rfind("corrupt.glb: ", 0), 0u) << r.error;
      }
    }
    // Keeps the first `at` bytes, from an empty file upwards. This is always shorter than the
    // whole file, so unlike the overwrites it must fail each time.
    const ModelLoadResult cut =
        LoadGltfFromMemory(std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(at)), "cut.glb");
    EXPECT_FALSE(cut.ok()) << "cut at " << at;
  }
  // Shows that the overwrites did reach something the loader checks; otherwise the loop could pass
  // without one error.
  EXPECT_GT(failures, 0u);
}

}  // namespace
