/*
 * Draws lines, triangles, trails, particles, blob shadows, sprites and point lights with a real
 * renderer and judges the pixels read back, in places also the draw call count. A test submits its
 * items, renders a camera and, for most probes, projects a world point through that same camera to
 * find the pixel to look at. Submissions and lamps belong to the frame, so tests that compare
 * separate frames call BeginFrame before each one.
 */
#include <array>
#include <initializer_list>

#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

using DynamicRender = GlTest;

TEST_F(DynamicRender, LaserLineIsVisibleAlongItsLength) {
  LineDef laser;
  laser.start = {-3, 0, 0};
  laser.end = {3, 0, 0};
  laser.startWidth = laser.endWidth = 0.3f;
  laser.startColor = laser.endColor = {1, 0.3f, 0.3f, 1};
  r->SubmitLine(laser);
  const CameraDef cam = FrontCamera();
  r->RenderCamera(cam);
  Image img = r->ReadPixels();
  for (float x : {-2.5f, 0.0f, 2.5f}) {
    const Vector3 p = PixelOf(cam, {x, 0, 0});
    EXPECT_GT(img.at(static_cast<int>(p.x), static_cast<int>(p.y))[0], 200) << "x = " << x;
  }
  // The strip is 0.3 wide and reaches 0.15 to either side of its middle, so one unit up must be
  // background.
  const Vector3 above = PixelOf(cam, {0, 1, 0});
  EXPECT_EQ(Brightness(img.at(static_cast<int>(above.x), static_cast<int>(above.y))), 0);
}

TEST_F(DynamicRender, TransparentItemsBlendBackToFront) {
  MaterialDef glass = Flat({1, 1, 1, 0.6f});
  glass.blend = BlendMode::Alpha;
  glass.renderQueue = RenderQueues::Transparent;
  MaterialHandle m = r->CreateMaterial(glass);
  auto quadAt = [](float z, Color c) {
    std::vector<DynamicVertex> v;
    const Vector3 a{-2, -2, z}, b{2, -2, z}, cc{2, 2, z}, d{-2, 2, z};
    for (Vector3 p : {a, b, cc, a, cc, d}) v.push_back({p, {}, c});
    return v;
  };
  // Near one first: the sort must still draw the far one underneath.
  r->SubmitTriangles(quadAt(-2, Color::red()), m);
  r->SubmitTriangles(quadAt(3, Color::blue()), m);
  r->RenderCamera(FrontCamera());
  const Image img = r->ReadPixels();
  const uint8_t* px = img.at(270, 480);
  // Over black, red drawn last gives about 0.6 x 255 = 153 red and 0.4 x 153 = 61 blue, a lead of
  // 92. The wrong order swaps the two numbers and fails.
  EXPECT_GT(px[0], px[2] + 40) << "red (near) is composited last";
}

TEST_F(DynamicRender, LaserQueueDrawsOverOrdinaryTransparentEffects) {
  MaterialDef alpha = Flat(Color::white());
  alpha.blend = BlendMode::Alpha;
  alpha.renderQueue = RenderQueues::Transparent;
  MaterialHandle effect = r->CreateMaterial(alpha);
  // The two materials differ in nothing but their queue, so the result can be put down to the
  // queue alone.
  alpha.renderQueue = RenderQueues::Laser;
  MaterialHandle laserMat = r->CreateMaterial(alpha);
  LineDef laser;
  laser.start = {-3, 0, 5};  // farther than the effect, but a later queue
  laser.end = {3, 0, 5};
  laser.startWidth = laser.endWidth = 1.0f;
  laser.startColor = laser.endColor = Color::red();
  laser.material = laserMat;
  // The laser is submitted first and lies farther away, so both submission order and back-to-front
  // sorting would put the particle on top of it. Only comparing queues before distance leaves the
  // laser last.
  r->SubmitLine(laser);
  ParticleQuad q;
  q.center = {0, 0, 0};
  q.size = {2, 2};
  q.color = Color::blue();
  r->SubmitParticles(std::span(&q, 1), effect);
  r->RenderCamera(FrontCamera());
  EXPECT_LT(ColorDiff(r->ReadPixels().at(270, 480), Color::red()), 3);
}

TEST_F(DynamicRender, BlobShadowDarkensTheGroundUnderIt) {
  MeshHandle ground = r->CreateMesh(BoxMesh({10, 0.2f, 10}));
  MaterialHandle grey = r->CreateMaterial(Flat({0.8f, 0.8f, 0.8f}));
  // The box is 0.2 thick, so lowering it by 0.1 brings its top face to y = 0, the height at which
  // the shadow is placed.
  r->Submit({ground, grey, Matrix4x4::TRS({0, -0.1f, 0}, {}, Vector3::one())});
  r->SubmitBlobShadow({{0, 0, 0}, 1.0f, 0.6f});
  const CameraDef cam = StageCamera();
  r->RenderCamera(cam);
  Image img = r->ReadPixels();
  // The second point is 2.5 from the middle, outside the shadow's radius of 1 but still on the
  // ground, which reaches 5 each way.
  const Vector3 c = PixelOf(cam, {0, 0, 0}), away = PixelOf(cam, {2.5f, 0, 0});
  const int under = Brightness(img.at(static_cast<int>(c.x), static_cast<int>(c.y)));
  const int open = Brightness(img.at(static_cast<int>(away.x), static_cast<int>(away.y)));
  EXPECT_LT(under, open - 60);
  EXPECT_GT(under, 20) << "soft, not black";
}

TEST_F(DynamicRender, TrailAndParticlesAreDrawnWithTheirTexture) {
  // The material is white, so green on screen can come only from this texture.
  const uint8_t green[4] = {0, 255, 0, 255};
  TextureHandle tex = r->CreateTexture(1, 1, green);
  MaterialDef add = Flat(Color::white());
  add.texture = tex;
  add.blend = BlendMode::Additive;
  add.renderQueue = RenderQueues::Transparent;
  MaterialHandle m = r->CreateMaterial(add);
  const TrailPoint trail[] = {{{-2, 1, 0}, 0.4f}, {{0, 1.2f, 0}, 0.4f}, {{2, 1, 0}, 0.4f}};
  r->SubmitTrail(trail, m);
  ParticleQuad q;
  q.center = {0, -1.5f, 0};
  q.size = {1, 1};
  r->SubmitParticles(std::span(&q, 1), m);
  const CameraDef cam = FrontCamera();
  r->RenderCamera(cam);
  Image img = r->ReadPixels();
  // The trail rises from y = 1 at x = -2 to y = 1.2 at x = 0. A quarter of the way along, at x =
  // -1.5, its middle is at 1 + 0.25 x 0.2 = 1.05.
  const Vector3 t = PixelOf(cam, {-1.5f, 1.05f, 0}), p = PixelOf(cam, q.center);
  EXPECT_LT(ColorDiff(img.at(static_cast<int>(t.x), static_cast<int>(t.y)), Color::green()), 3);
  EXPECT_LT(ColorDiff(img.at(static_cast<int>(p.x), static_cast<int>(p.y)), Color::green()), 3);
  EXPECT_EQ(r->Stats().drawCalls, 1) << "one material, next to each other in the order: one draw";
}

// Effects that look alike and come next to each other in the draw order share
// one draw (each of the stage's sun shafts has its own material); any
// difference in look keeps them apart, and every strip still shows.
TEST_F(DynamicRender, NeighbouringEffectsThatLookAlikeShareADraw) {
  MaterialDef glow = Flat({0.9f, 0.6f, 0.3f, 1});
  glow.blend = BlendMode::Additive;
  glow.renderQueue = RenderQueues::Transparent;
  MaterialDef redder = glow;
  redder.baseColor = {1, 0.2f, 0.2f, 1};
  // The twin has the same values as the first material under a handle of its own, so one draw for
  // that pair shows that looks are compared and not handles. The third differs in base colour
  // alone.
  const MaterialHandle a = r->CreateMaterial(glow), twin = r->CreateMaterial(glow), other = r->CreateMaterial(redder);
  const struct {
    const char* name;
    MaterialHandle second;
    int draws;
  } cases[] = {{"the same material", a, 1}, {"an equal material", twin, 1}, {"another colour", other, 2}};
  const CameraDef cam = FrontCamera();
  for (const auto& c : cases) {
    r->BeginFrame();
    const TrailPoint upper[] = {{{-2, 1, 0}, 0.4f}, {{2, 1, 0}, 0.4f}};
    const TrailPoint lower[] = {{{-2, -1, 0}, 0.4f}, {{2, -1, 0}, 0.4f}};
    r->SubmitTrail(upper, a);
    r->SubmitTrail(lower, c.second);
    r->RenderCamera(cam);
    const Image img = r->ReadPixels();
    EXPECT_EQ(r->Stats().drawCalls, c.draws) << c.name;
    for (Vector3 at : {Vector3{0, 1, 0}, Vector3{0, -1, 0}}) {
      const Vector3 px = PixelOf(cam, at);
      EXPECT_GT(Brightness(img.at(static_cast<int>(px.x), static_cast<int>(px.y))), 100) << c.name << " y " << at.y;
    }
  }
}

TEST_F(DynamicRender, PointLightBrightensNearbyGround) {
  MeshHandle ground = r->CreateMesh(BoxMesh({10, 0.2f, 10}));
  MaterialHandle lit = r->CreateMaterial(Flat({0.5f, 0.5f, 0.5f}, true));
  const CameraDef cam = StageCamera();
  auto brightnessAt = [&](Vector3 w) {
    r->RenderCamera(cam);
    Image img = r->ReadPixels();
    Vector3 px = PixelOf(cam, w);
    // The lamp added later is blue, so the blue channel is the one that shows its effect.
    return img.at(static_cast<int>(px.x), static_cast<int>(px.y))[2];
  };
  r->Submit({ground, lit, Matrix4x4::TRS({0, -0.1f, 0}, {}, Vector3::one())});
  // The ground is submitted once and the camera rendered twice within one frame. The second
  // rendering draws the same ground again with the lamp added, so the lamp is the only difference
  // between the two readings.
  const int before = brightnessAt({1, 0, 1});
  r->AddPointLight({{1, 0.5f, 1}, Color::blue(), 2.0f, 1.0f});
  EXPECT_GT(brightnessAt({1, 0, 1}), before + 50);
}

TEST_F(DynamicRender, PointLightReachesWhatItsRangeTouchesAndNothingElse) {
  // A small tile lit by a lamp off to its side: meshes out of every lamp's
  // reach are drawn without the light loop, which must not lose the light
  // of a lamp whose range only grazes a mesh.
  MeshHandle tile = r->CreateMesh(BoxMesh({2, 0.2f, 2}));
  MaterialHandle lit = r->CreateMaterial(Flat({0.5f, 0.5f, 0.5f}, true));
  const CameraDef cam = StageCamera();
  // Just inside the tile's corner at (1, 0, 1), on the side where the grazing lamp stands.
  const Vector3 corner{0.9f, 0, 0.9f};
  auto draw = [&](bool withLamp, Vector3 lamp) {
    r->BeginFrame();
    r->Submit({tile, lit, Matrix4x4::TRS({0, -0.1f, 0}, {}, Vector3::one())});
    // With a range of 1.2 the grazing lamp reaches the corner but not the tile's middle, so
    // testing reach against the middle alone would drop it. The lamp at (4, 0.2, 4) is more than 4
    // from the corner.
    if (withLamp) r->AddPointLight({lamp, Color::blue(), 1.2f, 4.0f});
    r->RenderCamera(cam);
    return r->ReadPixels();
  };
  const Image dark = draw(false, {});
  const Vector3 px = PixelOf(cam, corner);
  const uint8_t darkCorner = dark.at(static_cast<int>(px.x), static_cast<int>(px.y))[2];
  const struct {
    const char* name;
    Vector3 lamp;
    bool lights;
  } cases[] = {
      {"grazing the corner", {1.5f, 0.2f, 1.5f}, true},  // 2.1 from the tile's middle, 0.9 from the corner
      {"out of reach", {4, 0.2f, 4}, false},
  };
  for (const auto& c : cases) {
    const Image img = draw(true, c.lamp);
    // A lamp in reach must raise the blue at the corner. One out of reach must leave the whole
    // image identical to the frame without lamps, byte for byte, so the choice of program cannot
    // be seen.
    if (c.lights)
      EXPECT_GT(img.at(static_cast<int>(px.x), static_cast<int>(px.y))[2], darkCorner + 5) << c.name;
    else
      EXPECT_EQ(img.pixels, dark.pixels) << c.name;
  }
}

TEST_F(DynamicRender, EachMeshAddsUpTheLampsThatReachItWhateverTheirOrder) {
  // Two tiles, each with a lamp over it that the other is out of reach of,
  // and a lamp far from both: every mesh is shaded with only its own lamp,
  // whichever slot of the frame's lights that lamp took, and the second tile
  // must not keep the first one's lamp.
  MeshHandle tile = r->CreateMesh(BoxMesh({1.2f, 0.2f, 1.2f}));
  MaterialHandle lit = r->CreateMaterial(Flat({0.5f, 0.5f, 0.5f}, true));
  const CameraDef cam = StageCamera();
  const Vector3 left{-1.5f, 0, 0}, right{1.5f, 0, 0};
  // The right tile starts at x = 0.9, which is 2.4 from this lamp and twice its range; the right
  // lamp mirrors this.
  const PointLightDef leftLamp{{-1.5f, 0.3f, 0}, Color::blue(), 1.2f, 1.0f};
  const PointLightDef rightLamp{{1.5f, 0.3f, 0}, Color::red(), 1.2f, 1.0f};
  const PointLightDef farLamp{{20, 0.3f, 20}, Color::green(), 1.2f, 4.0f};
  auto draw = [&](std::initializer_list<Vector3> tiles, std::initializer_list<PointLightDef> lamps) {
    r->BeginFrame();
    for (Vector3 at : tiles) r->Submit({tile, lit, Matrix4x4::TRS(at + Vector3{0, -0.1f, 0}, {}, Vector3::one())});
    for (const PointLightDef& l : lamps) r->AddPointLight(l);
    r->RenderCamera(cam);
    return r->ReadPixels();
  };
  auto pixel = [&](const Image& img, Vector3 w) {
    const Vector3 px = PixelOf(cam, w);
    const uint8_t* c = img.at(static_cast<int>(px.x), static_cast<int>(px.y));
    // Copies the three bytes out of the image, so that comparing two results compares colours and
    // not pointers, and so that a result outlives a temporary image passed in.
    return std::array<uint8_t, 3>{c[0], c[1], c[2]};
  };
  // Each reference frame holds one tile and its own lamp. In the combined frames below each tile
  // has to match its reference exactly.
  const Image leftAlone = draw({left}, {leftLamp});
  const Image rightAlone = draw({right}, {rightLamp});
  ASSERT_GT(pixel(leftAlone, left)[2], pixel(draw({left}, {}), left)[2] + 20) << "the lamp lights its tile";
  const struct {
    const char* name;
    // An initializer_list does not own its elements. Braced directly into the array below, their
    // storage lives as long as the array itself; a list assigned later from a temporary would
    // dangle.
    std::initializer_list<PointLightDef> lamps;
  } cases[] = {
      {"left lamp first", {leftLamp, rightLamp}},
      {"right lamp first", {rightLamp, leftLamp}},
      {"a far lamp before them", {farLamp, leftLamp, rightLamp}},
      {"a far lamp between them", {rightLamp, farLamp, leftLamp}},
  };
  for (const auto& c : cases) {
    const Image img = draw({left, right}, c.lamps);
    // The tile reaches 0.6 from its middle, so all three points stay on it: the middle and one
    // towards each of two opposite corners.
    for (Vector3 off : {Vector3{0, 0, 0}, Vector3{0.4f, 0, 0.4f}, Vector3{-0.4f, 0, -0.4f}}) {
      EXPECT_EQ(pixel(img, left + off), pixel(leftAlone, left + off)) << c.name;
      EXPECT_EQ(pixel(img, right + off), pixel(rightAlone, right + off)) << c.name;
    }
  }
}

// Flat triangles (the white texture) take a program without the texture read;
// it must draw exactly what the textured one drew, in the world and in the UI,
// also when the two programs take turns within a pass.
TEST_F(DynamicRender, FlatTrianglesDrawAsTheTexturedProgramDrew) {
  const uint8_t checker[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const TextureHandle pattern = r->CreateTexture(2, 2, checker, {false, false});
  const uint8_t white[4] = {255, 255, 255, 255};
  // A white texel of its own takes the textured program, while the empty handle takes the flat
  // one. Multiplying by white changes no colour, so the two frames must come out the same.
  const TextureHandle otherWhite = r->CreateTexture(1, 1, white);
  MaterialDef patterned = Flat({1, 1, 1, 0.8f});
  patterned.blend = BlendMode::Alpha;
  patterned.renderQueue = RenderQueues::Transparent;
  patterned.texture = pattern;
  MaterialDef glow = Flat({0.4f, 0.7f, 0.2f, 0.5f});
  glow.blend = BlendMode::Additive;
  glow.renderQueue = RenderQueues::Transparent;
  glow.emissive = {0.2f, 0.1f, 0.3f, 1};
  const MaterialHandle patternedMat = r->CreateMaterial(patterned);
  auto quadAt = [](float x, float z) {
    std::vector<DynamicVertex> v;
    const Vector3 a{x - 1.5f, -1.5f, z}, b{x + 1.5f, -1.5f, z}, c{x + 1.5f, 1.5f, z}, d{x - 1.5f, 1.5f, z};
    // Spreads u over the quad's width: the left edge gives (-1.5 + 1.5) / 3 = 0 and the right edge
    // 3 / 3 = 1. With v fixed, the pattern varies only across.
    for (Vector3 p : {a, b, c, a, c, d}) v.push_back({p, {(p.x - x + 1.5f) / 3, 0.5f}, {1, 0.9f, 0.8f, 0.9f}});
    return v;
  };
  auto frame = [&](TextureHandle flat) {
    glow.texture = flat;
    const MaterialHandle glowMat = r->CreateMaterial(glow);
    r->BeginFrame();
    // The depths 2, 1 and 0 keep this order when sorted back to front, so the flat quad is drawn
    // between two patterned ones and the program has to change twice. The sprites below alternate
    // in the same way.
    r->SubmitTriangles(quadAt(-1, 2), patternedMat);
    r->SubmitTriangles(quadAt(1, 1), glowMat);
    r->SubmitTriangles(quadAt(0, 0), patternedMat);
    r->RenderCamera(FrontCamera());
    r->SubmitSprite({{20, 20, 200, 120}, {0, 0, 1, 1}, pattern, {1, 1, 1, 0.7f}});
    r->SubmitSprite({{100, 60, 300, 200}, {0, 0, 1, 1}, flat, {0.3f, 0.6f, 0.9f, 0.6f}});
    r->SubmitSprite({{260, 20, 200, 120}, {0, 0, 1, 1}, pattern, {1, 1, 1, 0.7f}});
    r->RenderUi();
    Image img = r->ReadPixels();
    r->DestroyMaterial(glowMat);
    return img;
  };
  const Image textured = frame(otherWhite), plain = frame({});
  // The point lies inside the flat sprite, which covers x 100 to 400 and y 60 to 260, and below
  // the patterned ones, which end at y = 140. Without this check two equally black frames would
  // pass.
  EXPECT_GT(Brightness(plain.at(250, 230)), 0) << "the flat panel shows";
  EXPECT_TRUE(textured.pixels == plain.pixels);
}

}  // namespace
}  // namespace engine::testing
