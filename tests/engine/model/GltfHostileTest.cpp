// Model files built to make the reader over-read, wrap its sizes, allocate
// without end or recurse off the stack. Each is refused with a message.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/model/Gltf.h"
#include "tests/engine/model/GltfFixture.h"

namespace {

using namespace engine;

// Reads model files made to exhaust or mislead the loader and checks that each is refused with the
// expected wording. Each Hostile pairs a stored file with a piece of its message; the path is
// relative, so the tests must run from the folder that holds tests/. NodeChain() builds long
// parent-to-child chains in memory, and the last two tests use it on either side of the depth
// limit of 128.
struct Hostile {
  const char* file;  // under tests/fuzz/reproducers/Gltf
  const char* message;
};

class HostileGltf : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileGltf, IsRefusedWithAMessage) {
  const std::string path = std::string("tests/fuzz/reproducers/Gltf/") + GetParam().file;
  std::ifstream in(path, std::ios::binary);
  // Stops here if the file cannot be opened; otherwise it would be read as empty and refused for
  // the wrong reason.
  ASSERT_TRUE(in) << path;
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ModelLoadResult r = LoadGltfFromMemory(bytes, GetParam().file);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileGltf,
    ::testing::Values(Hostile{"skin-count-wraps.gltf", "accessors[1] (skins[0].inverseBindMatrices).count"},
                      Hostile{"view-offset-wraps.gltf", "runs past the end of buffer 0"},
                      Hostile{"huge-count-without-data.gltf", "more than a model may have"},
                      Hostile{"nan-and-huge-indices.gltf", "index nan at 1 is outside the 3 vertices"},
                      Hostile{"long-node-chain.gltf", "lies deeper than 128 levels of children"},
                      Hostile{"node-cycle.gltf", "is part of a cycle of children"},
                      Hostile{"deep-extras.gltf", "nested deeper than 32 levels"},
                      Hostile{"transform-beyond-float.gltf", "nodes[0]: its transform must be finite numbers"}),
    [](const ::testing::TestParamInfo<Hostile>& p) {
      // Test names may not hold hyphens or dots, so the name stops at the first dot and other
      // signs become underscores: node-cycle.gltf gives node_cycle.
      std::string name;
      for (const char* c = p.param.file; *c && *c != '.'; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

// A chain of nodes as long as the file may be: walked without recursion.
std::string NodeChain(int length) {
  // Node 0 always names node 1 as its child, so the length must be at least 2. For 3 the nodes
  // point 0 to 1 and 1 to 2, and node 2 is empty.
  std::string nodes = R"({"name":"tri","mesh":0,"children":[1]})";
  for (int i = 1; i < length; ++i)
    nodes += i + 1 < length ? R"(,{"children":[)" + std::to_string(i + 1) + "]}" : ",{}";
  // The chain takes the place of the fixture's only node, and its first node keeps the triangle's
  // mesh.
  std::string doc = model_test::TriangleGltf();
  const std::string from = R"({"name":"tri","mesh":0})";
  doc.replace(doc.find(from), from.size(), nodes);
  return doc;
}

TEST(HostileGltf, AChainOfTwoHundredThousandNodesIsRefusedNotRecursed) {
  const std::string doc = NodeChain(200000);
  const ModelLoadResult r = LoadGltfFromMemory(std::vector<unsigned char>(doc.begin(), doc.end()), "chain.gltf");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("deeper than 128"), std::string::npos) << r.error.substr(0, 200);
}

TEST(HostileGltf, AChainWithinTheLimitStillReads) {
  const std::string doc = NodeChain(100);
  const ModelLoadResult r = LoadGltfFromMemory(std::vector<unsigned char>(doc.begin(), doc.end()), "chain.gltf");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.model.nodes.size(), 100u);
  // The last of 100 nodes is number 99, so its parent is 98.
  EXPECT_EQ(r.model.nodes.back().parent, 98);
}

}  // namespace
