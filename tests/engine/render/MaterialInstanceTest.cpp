// Component materials: values readable headless, and the GPU material that
// follows them (a fade makes an opaque material blend).

#include <gtest/gtest.h>

#include "bench/common/AllocationCounter.h"
#include "engine/render/MaterialInstance.h"
#include "tests/engine/GlFixture.h"

namespace engine {
namespace {

TEST(MaterialInstance, KnownPropertiesMapOntoTheLookOthersAreKept) {
  MaterialData data;
  data.baseColor = {0.2f, 0.4f, 0.6f, 1};
  data.lineWidth = 0.03f;
  data.texture = "Textures/Skin/body.png";
  Material m(data);
  EXPECT_FLOAT_EQ(m.GetFloat("_LineWidth"), 0.03f);
  EXPECT_EQ(m.texturePath(), "Textures/Skin/body");
  m.SetFloat("_Alpha", 0.5f);
  m.SetColor("_LineColor", {1, 0, 0, 1});
  m.SetFloat("_Glow", 2);
  EXPECT_FLOAT_EQ(m.color().a, 0.5f);
  EXPECT_EQ(m.def().lineColor, Color(1, 0, 0, 1));
  EXPECT_TRUE(m.HasProperty("_Glow"));
  EXPECT_FALSE(m.HasProperty("_Nope"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Nope", 7), 7);
  Material copy(m);
  copy.SetFloat("_Alpha", 1);
  EXPECT_FLOAT_EQ(m.color().a, 0.5f);
}

using MaterialGpuTest = testing::GlTest;

TEST_F(MaterialGpuTest, FadingOpaqueMaterialBlendsUntilItIsWholeAgain) {
  Material m{MaterialDef{}};
  const uint64_t epoch = 777;  // not the render system's: nothing to free on destruction
  MaterialHandle h = m.Realize(*r, epoch, {});
  ASSERT_NE(r->GetMaterial(h), nullptr);
  EXPECT_EQ(r->GetMaterial(h)->blend, BlendMode::Opaque);
  EXPECT_EQ(m.Realize(*r, epoch, {}), h);  // unchanged: same GPU material
  m.SetFloat("_Alpha", 0.4f);
  h = m.Realize(*r, epoch, {});
  EXPECT_EQ(r->GetMaterial(h)->blend, BlendMode::Alpha);
  EXPECT_GE(r->GetMaterial(h)->renderQueue, RenderQueues::FirstTransparent);
  m.SetFloat("_Alpha", 1);
  h = m.Realize(*r, epoch, {});
  EXPECT_EQ(r->GetMaterial(h)->blend, BlendMode::Opaque);
  r->DestroyMaterial(h);
}

TEST_F(MaterialGpuTest, AMaterialChangingEveryFrameKeepsItsSlotAndAllocatesNothing) {
  // A hit flash and a fade: the shown material changes frame after frame.
  Material m{MaterialDef{}};
  const uint64_t epoch = 777;
  const MaterialHandle first = m.Realize(*r, epoch, {});
  const int64_t before = pomra::bench::Allocations();
  for (int frame = 0; frame < 30; ++frame) {
    m.SetColor("_EmissionColor", frame % 2 ? Color::white() : Color::black());
    m.SetFloat("_Alpha", 1.0f - static_cast<float>(frame) / 30.0f);
    EXPECT_EQ(m.Realize(*r, epoch, {}), first);
  }
  EXPECT_EQ(pomra::bench::Allocations() - before, 0);
  EXPECT_EQ(r->GetMaterial(first)->blend, BlendMode::Alpha);
  // A slot freed meanwhile (the renderer started over, say) is made again.
  r->DestroyMaterial(first);
  const MaterialHandle again = m.Realize(*r, epoch, {});
  ASSERT_NE(r->GetMaterial(again), nullptr);
  EXPECT_NE(again, first);
  r->DestroyMaterial(again);
}

}  // namespace
}  // namespace engine
