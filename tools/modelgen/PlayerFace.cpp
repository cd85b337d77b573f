// The face mesh "quon_face": eyes, brows, mouth and cheeks lying on the front
// of the head, with one blend shape per expression key. Each shape reshapes a
// feature around its own centre (squash, shear, bend, shift), enough to read
// at phone size.

#include <algorithm>
#include <functional>
#include <string>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/PlayerLayout.h"
#include "tools/modelgen/Rig.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

using namespace heroine;

constexpr uint32_t kIris = 0x3B2457;
constexpr uint32_t kIrisLow = 0x7A4FB0;
constexpr uint32_t kShine = 0xFFFFFF;
constexpr uint32_t kBrow = 0x6B3B2A;
constexpr uint32_t kMouth = 0xB8344E;
constexpr uint32_t kCheek = 0xFF9DB0;

constexpr float kEyeX = 0.12f, kEyeY = 1.68f;
constexpr float kBrowY = 1.81f;
constexpr float kMouthY = 1.55f;

// Vertices that deform together, and the pivot they are reshaped about. The range is half-open:
// end is one past the last vertex.
struct Feature {
  VertexRange range;
  Vector3 centre;
  float side = 0;  // -1 for the character's left (-x), +1 right, 0 centre
};

// Flattened ellipsoid lying on the head surface at (x, y).
VertexRange Patch(MeshBuilder& b, float x, float y, Vector3 radii, float lift, int seg = 10, int rings = 6) {
  Vector3 c = FaceSurface(x, y, lift);
  // The ellipsoid's gradient at the point is its outward normal; lift is taken off z first so the
  // normal belongs to the head surface itself. Turning forward onto it makes the third radius the
  // patch's thickness.
  Vector3 n = Vector3(c.x / (kHeadRadii.x * kHeadRadii.x), (c.y - kHeadCentre.y) / (kHeadRadii.y * kHeadRadii.y),
                      (c.z - lift) / (kHeadRadii.z * kHeadRadii.z))
                  .normalized();
  return Ellipsoid(b, c, radii, seg, rings, Quaternion::FromToRotation(Vector3::forward(), n));
}

// New offset from the feature's centre for an offset d, in the face plane (x, y).
using Reshape = std::function<Vector2(Vector2 d, float side)>;

struct Shape {
  const char* key;
  std::vector<std::pair<int, Reshape>> parts;  // feature group -> reshape
};

// The values index the groups array in BuildFace, so both must keep the same order.
enum Group { kEyes, kBrows, kMouthGroup };

}  // namespace

MeshData BuildFace() {
  const Rig rig = HumanoidRig();
  MeshBuilder b;
  b.Bind(rig.Find("Head"));
  std::vector<Feature> eyes, brows, mouth;

  for (float s : {-1.0f, 1.0f}) {
    // Taken before the first patch so that iris, lower iris and shine form one range and deform as
    // one eye. Their growing lifts keep each layer in front of the one before.
    const uint32_t begin = b.vertexCount();
    b.Paint(Hex(kIris));
    Patch(b, s * kEyeX, kEyeY + 0.012f, {0.055f, 0.06f, 0.016f}, 0.004f);
    b.Paint(Hex(kIrisLow));
    Patch(b, s * kEyeX, kEyeY - 0.03f, {0.042f, 0.035f, 0.012f}, 0.012f, 8, 5);
    b.Paint(Hex(kShine));
    Patch(b, s * kEyeX + 0.018f, kEyeY + 0.035f, {0.016f, 0.018f, 0.008f}, 0.018f, 6, 4);
    eyes.push_back({{begin, b.vertexCount()}, FaceSurface(s * kEyeX, kEyeY, 0), s});

    b.Paint(Hex(kBrow));
    Vector3 bc = FaceSurface(s * kEyeX, kBrowY, 0.006f);
    VertexRange br = BoxAt(b, bc, {0.085f, 0.016f, 0.014f}, Quaternion::Euler(0, 0, s * 8.0f));
    brows.push_back({br, bc, s});

    // The cheeks' range is not kept, so no blend shape moves them.
    b.Paint(Hex(kCheek));
    Patch(b, s * 0.2f, 1.6f, {0.05f, 0.022f, 0.006f}, 0.002f, 8, 4);
  }
  b.Paint(Hex(kMouth));
  Vector3 mc = FaceSurface(0, kMouthY, 0.004f);
  mouth.push_back({Patch(b, 0, kMouthY, {0.04f, 0.013f, 0.01f}, 0.004f, 10, 5), mc, 0});

  // Scales about the centre, then shifts. Captures are by value because the returned lambda
  // outlives the parameters. In EYE_blk a point 0.05 above the centre lands at 0.05 * 0.08 - 0.012
  // = -0.008.
  auto sc = [](float sx, float sy, float up = 0) {
    return [=](Vector2 d, float) { return Vector2(d.x * sx, d.y * sy + up); };
  };
  // Shear: the inner corner (toward the nose) moves by k per unit of x.
  auto tilt = [](float sy, float k, float up = 0) {
    // d.x * side is positive on the outer half of either eye or brow, so one k serves both sides:
    // k > 0 lowers the inner end and raises the outer. In BLW_ang a point 0.04 toward the nose
    // moves by 0.5 * -0.04 - 0.012 = -0.032.
    return [=](Vector2 d, float side) { return Vector2(d.x, d.y * sy + k * d.x * side + up); };
  };
  auto bend = [](float sx, float sy, float k, float up = 0) {
    // A parabola: k > 0 lifts both ends, k < 0 drops them. It takes d.x before sx widens it, so in
    // MTH_sml a corner at 0.04 rises by 14 * 0.0016 = 0.0224.
    return [=](Vector2 d, float) { return Vector2(d.x * sx, d.y * sy + k * d.x * d.x + up); };
  };
  const std::vector<Shape> shapes = {
      {"EYE_blk", {{kEyes, sc(1.05f, 0.08f, -0.012f)}}},
      {"EYE_sml", {{kEyes, bend(1.05f, 0.2f, -9.0f, 0.012f)}}},
      {"BLW_sml", {{kBrows, bend(1.0f, 1.0f, -4.0f, 0.02f)}}},
      {"MTH_sml", {{kMouthGroup, bend(1.3f, 1.0f, 14.0f)}}},
      {"EYE_ang", {{kEyes, tilt(0.65f, 0.45f, -0.005f)}}},
      {"BLW_ang", {{kBrows, tilt(1.0f, 0.5f, -0.012f)}}},
      {"MTH_ang", {{kMouthGroup, bend(1.1f, 1.0f, -16.0f, 0.01f)}}},
      {"EYE_sad", {{kEyes, tilt(0.75f, -0.45f, -0.004f)}}},
      {"BLW_sad", {{kBrows, tilt(1.0f, -0.5f, 0.012f)}}},
      {"EYE_cnf",
       {{kEyes, [](Vector2 d, float side) { return Vector2(d.x * 0.85f, d.y * (side < 0 ? 0.25f : 0.95f)); }}}},
      {"EYE_rlx", {{kEyes, [](Vector2 d, float) { return Vector2(d.x, -0.05f + (d.y + 0.05f) * 0.45f); }}}},
      {"BLW_rlx", {{kBrows, sc(1.05f, 0.8f, -0.016f)}}},
      {"EYE_sup", {{kEyes, sc(1.25f, 1.3f, 0.006f)}}},
      {"BLW_sup", {{kBrows, sc(1.0f, 1.0f, 0.045f)}}},
      {"EYE_sco", {{kEyes, sc(1.1f, 0.3f, 0.016f)}}},
      {"EYE_dmg", {{kEyes, bend(0.7f, 0.15f, 9.0f, -0.006f)}}},
      {"MTH_str", {{kMouthGroup, sc(1.35f, 0.25f)}}},
      {"MTH_sml2", {{kMouthGroup, bend(1.5f, 2.4f, 10.0f, -0.004f)}}},
      {"MTH_drop", {{kMouthGroup, sc(0.9f, 2.0f, -0.022f)}}},
      {"MTH_a", {{kMouthGroup, sc(1.2f, 2.9f, -0.01f)}}},
      {"MTH_i", {{kMouthGroup, sc(1.6f, 0.6f)}}},
      {"MTH_u", {{kMouthGroup, sc(0.55f, 1.3f)}}},
      {"MTH_e", {{kMouthGroup, sc(1.35f, 1.7f, -0.004f)}}},
      {"MTH_0", {{kMouthGroup, sc(0.85f, 2.3f, -0.008f)}}},
      {"MTH_L", {{kMouthGroup, [](Vector2 d, float) { return Vector2(d.x - 0.035f, d.y + 0.004f); }}}},
      {"MTH_R", {{kMouthGroup, [](Vector2 d, float) { return Vector2(d.x + 0.035f, d.y + 0.004f); }}}},
  };

  MeshData mesh = b.Build();
  const std::vector<Feature>* groups[] = {&eyes, &brows, &mouth};
  for (const char* key : kFaceShapeKeys) {
    // Each key in kFaceShapeKeys needs an entry in shapes, as the search result is dereferenced
    // directly.
    const Shape& shape =
        *std::find_if(shapes.begin(), shapes.end(), [&](const Shape& sh) { return std::string(sh.key) == key; });
    MorphTargetData t;
    t.name = shape.key;
    // Zero for the whole mesh, so vertices outside the shape's groups stay still.
    t.positionDeltas.assign(mesh.positions.size(), Vector3::zero());
    for (const auto& [group, reshape] : shape.parts)
      for (const Feature& f : *groups[group])
        for (uint32_t i = f.range.begin; i < f.range.end; ++i) {
          const Vector3 p = mesh.positions[i];
          Vector2 d{p.x - f.centre.x, p.y - f.centre.y};
          Vector2 nd = reshape(d, f.side);
          // Assigned, not added: if two parts named the same group, the last would win.
          t.positionDeltas[i] = {nd.x - d.x, nd.y - d.y, 0.0f};
        }
    mesh.morphTargets.push_back(std::move(t));
  }
  return mesh;
}

}  // namespace modelgen
