// Static geometry merged when its root starts: the merge keeps every piece
// where and how it was (positions, lighting normals, front faces, colours),
// groups by look and by cell, leaves alone what would draw differently
// merged, and the picture stays the one the pieces drew alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshMerge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCollect.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "tests/engine/render/ComponentFixture.h"

namespace engine {
namespace {

GameObject* Build(const std::string& doc) { return testing::BuildFromDocument(doc); }

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }

TEST(MeshMerge, EachPartKeepsItsPlaceNormalsFrontFacesAndColours) {
  MeshData plain = testing::BoxMesh({1, 1, 1});
  MeshData painted = testing::BoxMesh({1, 2, 1});
  painted.colors.assign(painted.vertexCount(), Color(1, 0, 0, 1));
  painted.positions.push_back({50, 50, 50});  // used by no triangle
  painted.normals.push_back(Vector3::up());
  painted.colors.push_back(Color(1, 0, 0, 1));
  const struct {
    const char* name;
    Matrix4x4 transform;
    bool mirrors;
  } cases[] = {
      {"moved", Matrix4x4::TRS({3, 0, -2}, Quaternion::identity(), Vector3::one()), false},
      {"turned and stretched", Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 90, 30), {2, 1, 0.5f}), false},
      {"mirrored", Matrix4x4::TRS({-4, 0, 0}, Quaternion::identity(), {-1, 1, 1}), true},
  };
  for (const auto& c : cases) {
    const MeshPart parts[] = {{&plain, Matrix4x4::identity()}, {&painted, c.transform}};
    const MeshData m = MergeMeshes(parts, "merged");
    ASSERT_EQ(m.vertexCount(), plain.vertexCount() + painted.vertexCount() - 1) << c.name << ": the unused one goes";
    ASSERT_EQ(m.indices.size(), plain.indices.size() + painted.indices.size()) << c.name;
    ASSERT_EQ(m.colors.size(), m.vertexCount()) << c.name;
    EXPECT_TRUE(m.uvs.empty()) << c.name << ": no part had texture coordinates";
    EXPECT_EQ(m.colors[m.indices[0]], Color::white()) << c.name << ": a part without colours draws white";
    // Triangle by triangle the painted part is where its transform puts it,
    // red, with unit normals, and still faces the way its normals say (front
    // faces clockwise from outside), the mirrored part's included.
    const size_t first = plain.indices.size();
    for (size_t i = 0; i < painted.indices.size(); i += 3) {
      const uint32_t* got = &m.indices[first + i];
      const uint32_t* was = &painted.indices[i];
      const uint32_t order[3] = {0, c.mirrors ? 2u : 1u, c.mirrors ? 1u : 2u};
      for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Near(m.positions[got[k]], c.transform.MultiplyPoint(painted.positions[was[order[k]]]))) << c.name;
        EXPECT_NEAR(m.normals[got[k]].magnitude(), 1.0f, 1e-4f) << c.name;
        EXPECT_EQ(m.colors[got[k]], Color(1, 0, 0, 1)) << c.name;
      }
      const Vector3 a = m.positions[got[0]], b = m.positions[got[1]], d = m.positions[got[2]];
      EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, d - a), m.normals[got[0]]), 0) << c.name << " triangle " << i / 3;
    }
  }
}

// Each part's surface-only triangles come first, its outline-only ones last,
// whatever the order of the parts, so the merged hull is still the parts' hulls.
TEST(MeshMerge, KeepsWhichTrianglesMakeTheOutline) {
  MeshData near = testing::BoxMesh({1, 1, 1});  // 12 triangles
  near.surfaceOnlyTriangles = 2;
  near.outlineOnlyTriangles = 4;
  MeshData plain = testing::BoxMesh({1, 1, 1});
  const Matrix4x4 there = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), Vector3::one());
  const MeshPart parts[] = {{&plain, Matrix4x4::identity()}, {&near, there}, {&near, Matrix4x4::identity()}};
  const MeshData m = MergeMeshes(parts, "merged");
  EXPECT_EQ(m.surfaceOnlyTriangles, 4u);
  EXPECT_EQ(m.outlineOnlyTriangles, 8u);
  // Triangle t of the merged mesh against triangle k of `near` placed by `at`.
  auto same = [&](size_t t, size_t k, const Matrix4x4& at) {
    for (int c = 0; c < 3; ++c)
      if (!Near(m.positions[m.indices[t * 3 + c]], at.MultiplyPoint(near.positions[near.indices[k * 3 + c]])))
        return false;
    return true;
  };
  const size_t last = m.triangleCount() - 8;
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_TRUE(same(k, k, there)) << "surface-only " << k;
    EXPECT_TRUE(same(2 + k, k, Matrix4x4::identity())) << "surface-only " << k;
  }
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(same(last + k, 8 + k, there)) << "outline-only " << k;
    EXPECT_TRUE(same(last + 4 + k, 8 + k, Matrix4x4::identity())) << "outline-only " << k;
  }
}

using StaticBatchTest = testing::ComponentTest;

// Cubes under a root merged in cells of 4 units: three alike side by side,
// two alike far off, two of another colour, one of a third colour alone, and
// three that must stay alone (blended, on another layer, hidden).
constexpr const char* kFloor = R"({"name": "Floor", "components": [{"type": "StaticBatch", "cellSize": 4}],
  "children": [
    {"name": "A0", "position": [0, 0, 0], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 1]}]},
    {"name": "A1", "position": [1, 0, 0], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 1]}]},
    {"name": "A2", "position": [2, 0, 1], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 1]}]},
    {"name": "Far0", "position": [9, 0, 0], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 1]}]},
    {"name": "Far1", "position": [10, 0, 0], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 1]}]},
    {"name": "Red0", "position": [1, 0, 2], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [1, 0, 0, 1]}]},
    {"name": "Red1", "position": [1, 0, 3], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [1, 0, 0, 1]}]},
    {"name": "Lone", "position": [2, 0, 3], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 0, 1, 1]}]},
    {"name": "Glass", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 0.5]}]},
    {"name": "Other", "layer": 5, "position": [0, 2, 0], "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 1]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0, 1, 0, 1]}]}
  ]})";

TEST_F(StaticBatchTest, MergesAlikePiecesByCellAndLeavesTheRestAlone) {
  GameObject* floor = Build(kFloor);
  ASSERT_NE(floor, nullptr);
  RenderFrame before;
  CollectRenderFrame(before);
  Application::Frame();  // starts the batch
  const StaticBatch* batch = floor->GetComponent<StaticBatch>();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->batchCount(), 3) << "the three side by side, the far two, the red two";
  EXPECT_EQ(batch->mergedCount(), 7);
  RenderFrame after;
  CollectRenderFrame(after);
  EXPECT_EQ(before.meshes.size(), 10u);
  EXPECT_EQ(after.meshes.size(), 6u) << "three batches, the lone blue cube, the blended one, the one on layer 5";
  size_t vertices = 0;
  for (const CollectedMesh& m : after.meshes)
    if (m.renderer->gameObject() == floor) vertices += m.renderer->meshData()->vertexCount();
  EXPECT_EQ(vertices, 7u * 24u);
  const struct {
    const char* name;
    bool drawsItself;
  } pieces[] = {{"A0", false}, {"Far1", false}, {"Red0", false}, {"Lone", true}, {"Glass", true}, {"Other", true}};
  for (const auto& p : pieces) {
    GameObject* go = nullptr;
    for (Transform* t : floor->transform()->children())
      if (t->gameObject()->name() == p.name) go = t->gameObject();
    ASSERT_NE(go, nullptr) << p.name;
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->enabled(), p.drawsItself) << p.name;
  }
}

class StaticBatchPicture : public testing::OffscreenFrameTest {};

// Lit, outlined model boxes turned, stretched and mirrored: the toon bands
// follow the normals and the outline hull the winding, so a wrong normal or
// a flipped face shows (a mirrored box once drew inside out on its own).
TEST_F(StaticBatchPicture, MergedPiecesDrawTheSamePicture) {
  const std::string scene = R"({"name": "Scene", "children": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 6, -8], "rotation": [35, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 40}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]}]})";
  const std::string pieces = R"(
    {"name": "P0", "position": [-1.5, 0, 0], "template": "Models/Test/rig"},
    {"name": "P1", "position": [0, 0, 1], "rotation": [0, 40, 20], "scale": [2, 1, 1],
     "components": [{"type": "MeshRenderer", "model": "Models/Test/rig", "mesh": 1}]},
    {"name": "P2", "position": [1.5, 0.5, 0], "rotation": [10, 0, 0], "scale": [-1, 1, 1.5],
     "components": [{"type": "MeshRenderer", "model": "Models/Test/rig", "mesh": 1}]})";
  Build(scene);
  GameObject* floor = Build(R"({"name": "Floor", "children": [)" + pieces + "]}");
  ASSERT_NE(floor, nullptr);
  Renderer* r = RenderSystem::Get()->renderer();
  Application::Frame();
  const Image alone = r->ReadPixels();
  const int drawsAlone = r->Stats().drawCalls;
  floor->AddComponent<StaticBatch>();
  Application::Frame();  // starts it
  const Image merged = r->ReadPixels();
  EXPECT_LT(r->Stats().drawCalls, drawsAlone);
  ASSERT_EQ(alone.pixels.size(), merged.pixels.size());
  int differing = 0, lit = 0;
  for (size_t i = 0; i < alone.pixels.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(alone.pixels[i + k] - merged.pixels[i + k]));
    differing += d > 2;
    lit += alone.pixels[i] != alone.pixels[0] || alone.pixels[i + 1] != alone.pixels[1];
  }
  EXPECT_GT(lit, 2000) << "the boxes are in view";
  EXPECT_LE(differing, 20) << "of " << alone.pixels.size() / 4 << " pixels";

  // The merged meshes leave the GPU with their floor (each floor load makes new ones).
  std::vector<MeshRenderer*> own;
  floor->GetComponents(own);
  ASSERT_FALSE(own.empty());
  ASSERT_FALSE(own.back()->asset()->gpuMeshes.empty());
  const MeshHandle mesh = own.back()->asset()->gpuMeshes[0];
  EXPECT_TRUE(r->IsAlive(mesh));
  World::Get().Destroy(floor);
  Application::Frame();
  EXPECT_FALSE(r->IsAlive(mesh));
}

}  // namespace
}  // namespace engine
