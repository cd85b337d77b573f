// Shapes must come out closed-side-out (clockwise front faces, outward
// normals) whatever their placement, since the renderer culls back faces and
// pushes outlines along normals.

#include <gtest/gtest.h>

#include <functional>

#include "engine/model/MeshBuilder.h"
#include "tools/modelgen/Shapes.h"

namespace {

using namespace engine;

// One row of the shape table. The name becomes the suffix of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct ShapeCase {
  const char* name;
  std::function<void(MeshBuilder&)> add;
  Vector3 centre;  // a point inside the (convex) shape
};

class ConvexShape : public ::testing::TestWithParam<ShapeCase> {};

// Takes each triangle's facing from the cross product of two edges and compares it with the
// direction from the inside point to the triangle's centroid. This holds only for convex shapes,
// where an interior point lies behind every face. A zero-area triangle fails too, because its
// product is 0 and the check is strict. An ASSERT here leaves only this function, so the caller
// carries on.
void ExpectOutward(const MeshData& m, Vector3 inside) {
  ASSERT_GT(m.triangleCount(), 0u);
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    Vector3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]],
            c = m.positions[m.indices[t * 3 + 2]];
    Vector3 face = Vector3::Cross(b - a, c - a);
    Vector3 out = (a + b + c) / 3.0f - inside;
    ASSERT_GT(Vector3::Dot(face, out), 0.0f) << "triangle " << t << " faces inwards";
    // A smooth vertex normal may lean away from the face, but not past a right angle. The face
    // vector is not normalised, so the small tolerance is measured against twice the triangle's
    // area.
    for (int k = 0; k < 3; ++k)
      ASSERT_GT(Vector3::Dot(m.normals[m.indices[t * 3 + k]], face), -1e-4f) << "normal against face " << t;
  }
}

TEST_P(ConvexShape, FacesOutward) {
  MeshBuilder b;
  GetParam().add(b);
  const MeshData m = b.Build();
  ExpectOutward(m, GetParam().centre);
  // ExpectOutward looks only at the sign of the normals, so their length needs its own check.
  for (const Vector3& n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
}

// The scale factors multiply to -1.26, and a negative product turns every triangle inside out
// unless the index order is swapped as well. The shape is built without placement first, so it is
// Append that has to apply the placement and repair the winding.
TEST_P(ConvexShape, StaysOutwardWhenMirroredAndMoved) {
  MeshBuilder b;
  // Placement applies to later shapes; a negative scale mirrors.
  b.Place({3, -1, 2}, Quaternion::Euler(30, 40, 50), {-1.5f, 0.7f, 1.2f});
  MeshBuilder ref;
  GetParam().add(ref);
  b.Append(ref.Build());
  // The inside point goes through the same matrix as the shape. An affine map keeps an interior
  // point interior, so the convex test still holds after the move.
  const Vector3 inside =
      Matrix4x4::TRS({3, -1, 2}, Quaternion::Euler(30, 40, 50), {-1.5f, 0.7f, 1.2f}).MultiplyPoint(GetParam().centre);
  ExpectOutward(b.Build(), inside);
}

// Each centre must lie strictly inside its shape, or the dot product falls to 0 on a face through
// that point. The point (0, 1, 0) for the cylinder of height 2 is halfway up a shape standing on
// the origin.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ConvexShape,
    ::testing::Values(ShapeCase{"box",
                                [](MeshBuilder& b) {
                                  b.Box({1, 2, 3});
                                },
                                {}},
                      ShapeCase{"cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 2.0f, 7); }, {0, 1, 0}},
                      ShapeCase{"cone", [](MeshBuilder& b) { b.Cone(0.5f, 1.0f, 9); }, {0, 0.3f, 0}},
                      ShapeCase{"frustum", [](MeshBuilder& b) { b.Cylinder(0.6f, 0.2f, 1.0f, 8); }, {0, 0.5f, 0}},
                      ShapeCase{"sphere", [](MeshBuilder& b) { b.Sphere(1.0f, 10, 6); }, {}},
                      ShapeCase{"icosphere", [](MeshBuilder& b) { b.Icosphere(1.0f, 1); }, {}},
                      ShapeCase{"faceted_icosphere", [](MeshBuilder& b) { b.Icosphere(1.0f, 2, true); }, {}},
                      ShapeCase{"capsule", [](MeshBuilder& b) { b.Capsule(0.3f, 1.5f, 8); }, {0, 0.75f, 0}},
                      ShapeCase{"extruded_square",
                                [](MeshBuilder& b) {
                                  // These corners run counter-clockwise; the triangle in the next
                                  // case runs clockwise, so Extrude has to give outward faces for
                                  // both orders.
                                  b.Extrude({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.5f);
                                },
                                {}},
                      ShapeCase{"extruded_clockwise_triangle",
                                [](MeshBuilder& b) {
                                  // The edges from the first corner are (1, -2) and (-1, -2),
                                  // whose cross product is -4, hence clockwise.
                                  b.Extrude({{0, 1}, {1, -1}, {-1, -1}}, 0.5f);
                                },
                                {0, -0.3f, 0}},
                      ShapeCase{"lathe_vase",
                                [](MeshBuilder& b) {
                                  // The profile starts and ends at radius 0, which closes the vase
                                  // at the bottom and top. Triangles collapsed onto the axis would
                                  // fail the strict facing check.
                                  b.Lathe({{0, 0}, {0.5f, 0}, {0.6f, 0.5f}, {0.3f, 1}, {0, 1}}, 8);
                                },
                                {0, 0.5f, 0}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A torus is not convex, so no single inside point serves all its faces. Each triangle is instead
// measured from the nearest point of the circle inside the tube.
TEST(MeshBuilder, TorusFacesAwayFromItsTube) {
  MeshBuilder b;
  b.Torus(1.0f, 0.25f, 12, 6);
  const MeshData m = b.Build();
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    Vector3 a = m.positions[m.indices[t * 3]], bb = m.positions[m.indices[t * 3 + 1]],
            c = m.positions[m.indices[t * 3 + 2]];
    Vector3 centroid = (a + bb + c) / 3.0f;
    // Normalising is enough because that circle has radius 1. A centroid at (0.8, 0.1, 0) gives
    // (1, 0, 0), so outward there is (-0.2, 0.1, 0), towards the hole.
    Vector3 ring = Vector3(centroid.x, 0, centroid.z).normalized();  // nearest point of the tube's axis
    ASSERT_GT(Vector3::Dot(Vector3::Cross(bb - a, c - a), centroid - ring), 0.0f) << t;
  }
}

// Sums the signed areas of the triangles. As none may be negative, gaps make the sum too small and
// overlaps make it too large, so comparing it with the known area tests the coverage. An empty
// result gives 0.
float TriangulatedArea(const std::vector<Vector2>& pts) {
  const std::vector<uint32_t> tri = TriangulatePolygon(pts);
  float area = 0;
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    Vector2 a = pts[tri[i]], b = pts[tri[i + 1]], c = pts[tri[i + 2]];
    float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GE(cross, 0.0f) << "triangle " << i / 3 << " must be counter-clockwise";
    area += cross * 0.5f;
  }
  return area;
}

TEST(TriangulatePolygon, CoversConcaveOutlinesExactly) {
  // An L shape: area 3, with a reflex corner that a fan would get wrong.
  EXPECT_NEAR(TriangulatedArea({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 3.0f, 1e-5f);
  // A star of either orientation: the same area.
  std::vector<Vector2> star = modelgen::StarOutline(5, 1.0f, 0.4f);
  const float a = TriangulatedArea(star);
  // Reversing the points flips the outline's winding, yet TriangulatedArea still demands
  // counter-clockwise triangles.
  std::reverse(star.begin(), star.end());
  EXPECT_NEAR(TriangulatedArea(star), a, 1e-5f);
  // The star splits into ten triangles around its centre, each with sides 1 and 0.4 and an angle
  // of 36 degrees. Ten times half of 0.4 * sin 36 is about 1.176.
  EXPECT_NEAR(a, 5 * 1.0f * 0.4f * std::sin(36.0f * Mathf::Deg2Rad), 1e-4f);
}

TEST(TriangulatePolygon, TooFewPointsGiveNothing) { EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 0}}).empty()); }

TEST(MeshBuilder, PaintAndBindApplyToLaterShapesOnly) {
  MeshBuilder b;
  b.Paint(Color::red()).Bind(2);
  const VertexRange first = b.Box({1, 1, 1});
  b.Paint(Color::blue()).Bind(5);
  const VertexRange second = b.Sphere(0.5f, 6, 4);
  const MeshData m = b.Build();
  EXPECT_EQ(m.colors[first.begin], Color::red());
  // The range's end is exclusive, so this is the box's last vertex; the later Bind(5) must not
  // have reached back to it.
  EXPECT_EQ(m.joints[first.end - 1][0], 2);
  EXPECT_EQ(m.colors[second.begin], Color::blue());
  EXPECT_EQ(m.joints[second.begin][0], 5);
  EXPECT_EQ(m.weights[second.begin], Vector4(1, 0, 0, 0));
}

TEST(MeshBuilder, UnboundMeshHasNoSkinStreams) {
  MeshBuilder b;
  b.Box({1, 1, 1});
  EXPECT_FALSE(b.Build().skinned());
}

// Bind(1) is still in force when the part is appended, but it must not overwrite joints the part
// already carries.
TEST(MeshBuilder, AppendKeepsTheOtherMeshsJoints) {
  MeshBuilder part;
  part.Bind(3);
  part.Box({1, 1, 1});
  MeshBuilder whole;
  whole.Bind(1);
  whole.Box({1, 1, 1});
  const VertexRange r = whole.Append(part.Build());
  const MeshData m = whole.Build();
  EXPECT_EQ(m.joints[0][0], 1);
  EXPECT_EQ(m.joints[r.begin][0], 3);
}

TEST(MeshHelpers, AppendMeshPadsMorphTargetsAndOffsetsIndices) {
  MeshBuilder a;
  a.Box({1, 1, 1});
  MeshData dst = a.Build();
  // The target needs one delta per vertex. The sphere brings no such target, so AppendMesh has to
  // fill in zero deltas for its vertices to keep the sizes equal.
  dst.morphTargets.push_back({"grow", std::vector<Vector3>(dst.vertexCount(), Vector3(0, 1, 0)), {}});
  const size_t before = dst.vertexCount();
  MeshBuilder c;
  c.Sphere(1.0f, 6, 4);
  const MeshData src = c.Build();
  AppendMesh(dst, src);
  ASSERT_EQ(dst.vertexCount(), before + src.vertexCount());
  EXPECT_EQ(dst.morphTargets[0].positionDeltas.size(), dst.vertexCount());
  EXPECT_EQ(dst.morphTargets[0].positionDeltas.back(), Vector3::zero());
  EXPECT_EQ(dst.indices.back(), src.indices.back() + before);
}

TEST(MeshHelpers, TransformMeshMovesBoundsAndKeepsNormalsUnit) {
  MeshBuilder b;
  b.Box({2, 2, 2});
  MeshData m = b.Build();
  // The box spans -1 to 1 in x; scaling by 3 and moving by 10 gives 7 to 13. The uneven scale
  // would also change the length of the x normals if they were not normalised again.
  TransformMesh(m, Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), {3, 1, 1}));
  const MeshBounds bounds = ComputeBounds(m);
  EXPECT_NEAR(bounds.min.x, 7.0f, 1e-5f);
  EXPECT_NEAR(bounds.max.x, 13.0f, 1e-5f);
  for (const Vector3& n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
  ExpectOutward(m, {10, 0, 0});
}

}  // namespace
