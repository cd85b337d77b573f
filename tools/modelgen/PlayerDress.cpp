// Hair, tops, bottoms and the gun. Parts carry a copy of the body's skeleton
// and bind to the same bone names; ids 1..4 of hair, top and bottom form four
// matching sets (same colour family), so a full set reads as one outfit.

#include <cstdio>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/PlayerLayout.h"
#include "tools/modelgen/Rig.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

using namespace heroine;

// The rows of kSets fill these fields by position, so reordering the fields would silently swap
// colours.
struct DressColours {
  uint32_t hair, hairAccent, top, topAccent, bottom, bottomAccent;
};
// Index = set id - 1: school (pink hair), casual (brown), idol (blonde), knight (blue).
constexpr DressColours kSets[] = {
    {0xFF8DB9, 0xE8344E, 0xFFFFFF, 0x2B3A78, 0x2B3A78, 0xFFFFFF},
    {0x8A5A3C, 0xFFFFFF, 0xFF9A3C, 0xD8662A, 0x3F6FB5, 0x7A4A2A},
    {0xF7D774, 0xFF6FA8, 0xFF7EB6, 0xFFE35C, 0xFF7EB6, 0xFFFFFF},
    {0x5C8DF0, 0xFFD23F, 0x4C6FD8, 0xC9D3E0, 0x33447A, 0xC9D3E0},
    // Ids 5..8 repeat the four styles in a second colour family.
    {0x3A2F4A, 0xFFFFFF, 0x2A2A3A, 0xB03048, 0x2A2A3A, 0xB03048},
    {0xFFB347, 0x5AC18E, 0x8FD694, 0x3F8F5F, 0xF2E8C9, 0x8A6A3A},
    {0xB8A9F0, 0x6FD3FF, 0xE6E0FF, 0x9C7BFF, 0xB8A9F0, 0xFFFFFF},
    {0xE8E8F0, 0xE8344E, 0xD23A3A, 0xFFD23F, 0x5A2A2A, 0xFFD23F},
};
// Has to match the number of rows in kSets: a larger value would let SetColours read past the end,
// a smaller one would leave rows out.
constexpr int kPalettes = 8;

// Ids count from 1 and anything lower is treated as 1; past the last row they wrap, so 6 gives row
// 5 and 9 gives row 0 again. The reference points into a constant table and stays valid.
const DressColours& SetColours(int id) { return kSets[(std::max(id, 1) - 1) % kPalettes]; }

std::string PartName(const char* part, int id) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%04d", part, id);
  return buf;
}

// The mesh builders look up joint indices in their own HumanoidRig, and this one must list the
// joints in the same order for those indices to hold.
ModelData Assemble(const char* part, int id, MeshData mesh) {
  ModelAssembler m(PartName(part, id));
  m.AddRig(HumanoidRig());
  m.AddMesh(part, std::move(mesh));
  return m.Finish();
}

Vector3 HeadPoint(float x, float y, float lift) { return FaceSurface(x, y, lift); }

// Shared by the four hair styles; the caller must already have bound Head and set the hair colour.
// Both shells are unit domes scaled to the head's radii plus about 0.03. For the back shell,
// backDrop lowers the centre and lengthens the y radius by the same amount, so the upper edge
// stays where it is and the lower edge drops by twice the value: 0.12 lowers it by 0.24.
void HairBase(MeshBuilder& b, float backDrop) {
  const Vector3 r = kHeadRadii + Vector3(0.03f, 0.035f, 0.03f);
  // Crown tilted back so the front edge clears the brows.
  Dome(b, kHeadCentre + Vector3(0, 0.0f, -0.01f), 1.0f, 8.0f, Vector3(0, 0.9f, -0.42f).normalized(), 14, 5, r);
  // Back of the head, down to the nape (backDrop lowers it for longer styles).
  Dome(b, kHeadCentre + Vector3(0, -backDrop, -0.02f), 1.0f, 0.0f, Vector3::back(), 14, 5,
       Vector3(r.x, r.y + backDrop, r.z));
  // Bangs: a fringe of downward cones across the forehead.
  for (int i = 0; i < 5; ++i) {
    float x = -0.2f + 0.1f * static_cast<float>(i);
    Rod(b, HeadPoint(x, 1.99f, 0.0f), HeadPoint(x * 1.05f, 1.84f - 0.02f * static_cast<float>(i % 2), 0.03f), 0.075f,
        0.0f, 6);
  }
  for (float s : {-1.0f, 1.0f}) Rod(b, {s * 0.31f, 1.82f, 0.1f}, {s * 0.33f, 1.5f, 0.14f}, 0.06f, 0.0f, 6);
}

// Shape and colour wrap separately, the style after four ids and the palette after eight. Id 5 is
// therefore the twin tails of id 1 in the colours of row 4.
MeshData HairMesh(int id) {
  const Rig rig = HumanoidRig();
  const DressColours& c = SetColours(id);
  MeshBuilder b;
  b.Bind(rig.Find("Head")).Paint(Hex(c.hair));
  switch ((std::max(id, 1) - 1) % kDressSets) {
    case 0:  // twin tails with bows
      HairBase(b, 0.0f);
      for (float s : {-1.0f, 1.0f}) {
        Rod(b, {s * 0.34f, 1.9f, -0.1f}, {s * 0.5f, 1.28f, -0.16f}, 0.11f, 0.03f, 8);
        Ellipsoid(b, {s * 0.36f, 1.84f, -0.12f}, {0.11f, 0.12f, 0.11f}, 8, 6);
        b.Paint(Hex(c.hairAccent));
        // The bow's two cones start at radius 0 on the same point and widen outwards, so that
        // point reads as the knot. The hair colour has to be restored afterwards for the second
        // tail.
        Rod(b, {s * 0.33f, 1.93f, -0.1f}, {s * 0.45f, 2.02f, -0.1f}, 0.0f, 0.06f, 6);
        Rod(b, {s * 0.33f, 1.93f, -0.1f}, {s * 0.43f, 1.84f, -0.1f}, 0.0f, 0.06f, 6);
        b.Paint(Hex(c.hair));
      }
      break;
    case 1:  // long straight hair with a white band
      HairBase(b, 0.12f);
      Ellipsoid(b, {0, 1.42f, -0.2f}, {0.32f, 0.36f, 0.12f}, 12, 7);
      b.Paint(Hex(c.hairAccent));
      b.Place(kHeadCentre + Vector3(0, 0.14f, -0.04f), Quaternion::Euler(-22, 0, 0), Vector3(1.07f, 1, 1.02f));
      b.Torus(0.34f, 0.02f, 20, 4);
      break;
    case 2:  // puffy bob with a flower
      HairBase(b, 0.04f);
      for (float s : {-1.0f, 1.0f}) Ellipsoid(b, {s * 0.31f, 1.62f, -0.02f}, {0.11f, 0.16f, 0.17f}, 10, 6);
      Ellipsoid(b, {0, 1.6f, -0.22f}, {0.3f, 0.16f, 0.14f}, 10, 6);
      b.Paint(Hex(c.hairAccent));
      for (int i = 0; i < 5; ++i) {
        float a = 72.0f * static_cast<float>(i) * Mathf::Deg2Rad;
        Ellipsoid(b, {0.26f + 0.04f * std::cos(a), 1.95f + 0.04f * std::sin(a), 0.12f}, {0.035f, 0.035f, 0.02f}, 6, 4);
      }
      b.Paint(Hex(0xFFF3A0));
      Ellipsoid(b, {0.26f, 1.95f, 0.135f}, {0.025f, 0.025f, 0.02f}, 6, 4);
      break;
    default:  // high ponytail with a star clip
      HairBase(b, 0.02f);
      Ellipsoid(b, {0, 1.98f, -0.3f}, {0.1f, 0.1f, 0.1f}, 8, 6);
      Rod(b, {0, 1.98f, -0.34f}, {0, 1.4f, -0.5f}, 0.1f, 0.02f, 8);
      b.Paint(Hex(c.hairAccent));
      b.Place({0.24f, 1.96f, 0.16f}, Quaternion::Euler(-20, 20, 0));
      b.Extrude(StarOutline(5, 0.06f, 0.028f), 0.025f);
      break;
  }
  return b.Build();
}

MeshData TopMesh(int id) {
  const Rig rig = HumanoidRig();
  const DressColours& c = SetColours(id);
  const int style = (std::max(id, 1) - 1) % kDressSets;
  MeshBuilder b;
  b.Paint(Hex(c.top)).Bind(rig.Find("Chest"));
  Ellipsoid(b, kChestCentre, kChestRadii + Vector3(0.02f, 0.02f, 0.02f), 12, 8);
  b.Bind(rig.Find("Spine"));
  Ellipsoid(b, kWaistCentre + Vector3(0, 0.01f, 0), kWaistRadii + Vector3(0.025f, 0.02f, 0.025f), 12, 8);
  for (float s : {-1.0f, 1.0f}) {
    b.Bind(rig.Find(s < 0 ? "UpperArm.L" : "UpperArm.R"));
    // The sleeve stops at 0.26 while the body's upper arm runs on to 0.36, so the sleeve is short.
    // It follows the arm bone and bends with it.
    Limb(b, {s * 0.15f, kArmY, 0}, {s * 0.26f, kArmY, 0}, kUpperArmRadius + 0.02f);
  }
  // The sleeve loop leaves the builder bound to the right arm, so the trim needs Chest again.
  b.Bind(rig.Find("Chest")).Paint(Hex(c.topAccent));
  switch (style) {
    case 0:  // sailor collar and ribbon
      Ellipsoid(b, {0, 1.36f, -0.04f}, {0.18f, 0.035f, 0.14f}, 12, 5);
      b.Paint(Hex(0xE8344E));
      Rod(b, {0, 1.3f, 0.14f}, {-0.08f, 1.27f, 0.14f}, 0.0f, 0.04f, 6);
      Rod(b, {0, 1.3f, 0.14f}, {0.08f, 1.27f, 0.14f}, 0.0f, 0.04f, 6);
      break;
    case 1:  // hood and pocket
      b.Place({0, 1.37f, -0.07f}, Quaternion::Euler(20, 0, 0), Vector3(1.0f, 1.0f, 0.9f));
      b.Torus(0.13f, 0.045f, 12, 6);
      // The pocket lies on the waist shell, so it follows Spine like that shell; on Chest it would
      // slide over the cloth when she bends.
      b.Bind(rig.Find("Spine"));
      BoxAt(b, {0, 1.03f, 0.125f}, {0.16f, 0.07f, 0.02f});
      break;
    case 2:  // puffed shoulders and a heart gem
      b.Paint(Hex(0xFFFFFF));
      for (float s : {-1.0f, 1.0f}) Ellipsoid(b, {s * 0.18f, 1.34f, 0}, {0.08f, 0.07f, 0.08f}, 8, 6);
      b.Paint(Hex(c.topAccent));
      b.Place({0, 1.27f, 0.14f});
      b.Extrude(HeartOutline(0.09f), 0.03f);
      break;
    default:  // armour: shoulder pads and chest plate
      for (float s : {-1.0f, 1.0f})
        Dome(b, {s * 0.19f, 1.33f, 0}, 0.09f, 0.0f, Vector3(s * 0.5f, 1, 0).normalized(), 8, 3);
      BoxAt(b, {0, 1.25f, 0.12f}, {0.2f, 0.16f, 0.04f});
      break;
  }
  return b.Build();
}

// Skirts are bound wholly to Hips and keep their shape when the legs move, while shorts and
// trousers bind their leg pieces to the leg bones.
MeshData BottomMesh(int id) {
  const Rig rig = HumanoidRig();
  const DressColours& c = SetColours(id);
  const int style = (std::max(id, 1) - 1) % kDressSets;
  MeshBuilder b;
  b.Paint(Hex(c.bottom)).Bind(rig.Find("Hips"));
  switch (style) {
    case 0:  // pleated skirt with a white hem line
      b.Place({0, 0.68f, 0});
      b.Cylinder(0.3f, 0.17f, 0.28f, 12);
      b.Paint(Hex(c.bottomAccent));
      b.Place({0, 0.69f, 0});
      // The ring's radius follows the skirt's slope: 0.01 above the hem the radius has gone from
      // 0.3 to about 0.295. Change it along with the cylinder.
      b.Torus(0.295f, 0.012f, 12, 3);
      break;
    case 1:  // shorts and belt
      Ellipsoid(b, kPelvisCentre, kPelvisRadii + Vector3(0.02f, 0.02f, 0.02f), 12, 8);
      for (float s : {-1.0f, 1.0f}) {
        b.Bind(rig.Find(s < 0 ? "UpperLeg.L" : "UpperLeg.R"));
        Rod(b, {s * kLegX, 0.9f, 0}, {s * kLegX * 1.1f, 0.66f, 0}, 0.095f, 0.09f, 10);
      }
      b.Bind(rig.Find("Hips")).Paint(Hex(c.bottomAccent));
      b.Place({0, 0.97f, 0}, Quaternion::identity(), Vector3(1.0f, 1, 0.76f));
      b.Torus(0.165f, 0.018f, 14, 4);
      break;
    case 2:  // two-tier frilly skirt
      b.Place({0, 0.8f, 0});
      b.Cylinder(0.26f, 0.17f, 0.16f, 14);
      // The lower tier reaches from 0.66 up to 0.81, just past the upper tier's edge at 0.8, so no
      // gap shows between them.
      b.Place({0, 0.66f, 0});
      b.Cylinder(0.33f, 0.25f, 0.15f, 14);
      b.Paint(Hex(c.bottomAccent));
      b.Place({0, 0.67f, 0});
      b.Torus(0.33f, 0.025f, 14, 4);
      break;
    default:  // trousers with knee guards
      Ellipsoid(b, kPelvisCentre, kPelvisRadii + Vector3(0.02f, 0.02f, 0.02f), 12, 8);
      for (float s : {-1.0f, 1.0f}) {
        // Painted inside the loop because the knee guard ends each pass in the accent colour.
        b.Paint(Hex(c.bottom)).Bind(rig.Find(s < 0 ? "UpperLeg.L" : "UpperLeg.R"));
        Limb(b, {s * kLegX, 0.84f, 0}, {s * kLegX, 0.53f, 0}, kUpperLegRadius + 0.015f);
        b.Bind(rig.Find(s < 0 ? "LowerLeg.L" : "LowerLeg.R"));
        Limb(b, {s * kLegX, 0.46f, 0}, {s * kLegX, 0.2f, 0}, kLowerLegRadius + 0.015f);
        b.Paint(Hex(c.bottomAccent));
        Ellipsoid(b, {s * kLegX, 0.47f, 0.05f}, {0.06f, 0.06f, 0.04f}, 8, 5);
      }
      break;
  }
  return b.Build();
}

}  // namespace

ModelData BuildHair(int id) { return Assemble("hair", id, HairMesh(id)); }
ModelData BuildTop(int id) { return Assemble("top", id, TopMesh(id)); }
ModelData BuildBottom(int id) { return Assemble("bottom", id, BottomMesh(id)); }

// The id goes into the name only; shape and colours are the same for any id. The pieces are placed
// from the rig's right hand, so the gun moves along if the skeleton's proportions change.
ModelData BuildGun(int id) {
  const Rig rig = HumanoidRig();
  MeshBuilder b;
  b.Bind(rig.Find("Hand.R"));
  const Vector3 hand = rig.world[rig.Find("Hand.R")] + Vector3(0.04f, 0, 0);
  b.Paint(Hex(0x57C7FF));
  BoxAt(b, hand + Vector3(0, 0.05f, 0.09f), {0.08f, 0.09f, 0.22f});
  b.Paint(Hex(0x2F5C9E));
  BoxAt(b, hand + Vector3(0, -0.02f, 0.0f), {0.06f, 0.12f, 0.06f}, Quaternion::Euler(-15, 0, 0));
  b.Paint(Hex(0xFFFFFF));
  Rod(b, hand + Vector3(0, 0.055f, 0.2f), hand + Vector3(0, 0.055f, 0.32f), 0.03f, 0.035f, 8);
  b.Paint(Hex(0xFFD23F));
  Ellipsoid(b, hand + Vector3(0, 0.12f, 0.06f), {0.035f, 0.035f, 0.05f}, 8, 5);
  ModelAssembler m(PartName("gun", id));
  m.AddRig(rig);
  m.AddMesh("gun", b.Build());
  // Where shots leave the barrel; follows the hand.
  const int handNode = m.model().FindNode("Hand.R");
  // A node's position is relative to its parent, so the hand's world position is taken off again,
  // leaving (0.04, 0.055, 0.33), just past the barrel's end at 0.32. AddRig has to come first, as
  // it supplies the Hand.R node looked up above.
  m.AddNode("Muzzle", hand + Vector3(0, 0.055f, 0.33f) - rig.world[rig.Find("Hand.R")], handNode);
  return m.Finish();
}

// One body, eight ids of hair, top and bottom, and one gun make 1 + 24 + 1 = 26 models.
std::vector<GeneratedModel> BuildPlayerModels() {
  std::vector<GeneratedModel> out;
  out.push_back({PlayerPartPath("Body", 0), BuildBody(0)});
  for (int id = 1; id <= kDressIds; ++id) {
    out.push_back({PlayerPartPath("Hair", id), BuildHair(id)});
    out.push_back({PlayerPartPath("Top", id), BuildTop(id)});
    out.push_back({PlayerPartPath("Bottom", id), BuildBottom(id)});
  }
  out.push_back({PlayerPartPath("Gun", 1), BuildGun(1)});
  return out;
}

}  // namespace modelgen
