/*
 * Checks the renderer's material store through its handles: properties set by name, handles that
 * outlive their material, and the conversion from loaded model data to render state.
 */
#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

using Materials = GlTest;

TEST_F(Materials, NamedPropertiesReachTheDefinitionAndOthersAreKept) {
  MaterialHandle m = r->CreateMaterial(MaterialDef{});
  EXPECT_TRUE(r->SetFloat(m, "_LineWidth", 0.03f));
  EXPECT_TRUE(r->SetColor(m, "_LineColor", Color::red()));
  EXPECT_TRUE(r->SetFloat(m, "_Alpha", 0.25f));
  EXPECT_TRUE(r->SetFloat(m, "_Scroll", 4.0f));
  EXPECT_TRUE(r->SetColor(m, "_Tint2", Color::green()));
  const MaterialDef* d = r->GetMaterial(m);
  ASSERT_NE(d, nullptr);
  // Three of the names land in definition fields, with "_Alpha" becoming the alpha of baseColor.
  // "_Scroll" and "_Tint2" are read back by name, and an unset name yields the caller's default,
  // here -1.
  EXPECT_FLOAT_EQ(d->lineWidth, 0.03f);
  EXPECT_EQ(d->lineColor, Color::red());
  EXPECT_FLOAT_EQ(d->baseColor.a, 0.25f);
  EXPECT_FLOAT_EQ(r->GetFloat(m, "_Scroll"), 4.0f);
  EXPECT_EQ(r->GetColor(m, "_Tint2"), Color::green());
  EXPECT_FLOAT_EQ(r->GetFloat(m, "_Missing", -1.0f), -1.0f);
}

TEST_F(Materials, StaleHandleIsRefused) {
  MaterialHandle m = r->CreateMaterial(MaterialDef{});
  r->DestroyMaterial(m);
  MaterialHandle reused = r->CreateMaterial(MaterialDef{});
  // The slot is used again at once, so the index alone cannot tell the two handles apart. The
  // refused write of 1.0 must not reach the new material, whose width stays 0.
  EXPECT_EQ(reused.index, m.index);
  EXPECT_FALSE(r->SetFloat(m, "_LineWidth", 1.0f));
  EXPECT_EQ(r->GetMaterial(m), nullptr);
  EXPECT_FLOAT_EQ(r->GetMaterial(reused)->lineWidth, 0.0f);
}

TEST_F(Materials, ModelMaterialBecomesTransparentAndDoubleSidedAsAsked) {
  MaterialData data;
  data.baseColor = {1, 1, 1, 0.5f};
  data.transparent = true;
  data.doubleSided = true;
  data.lineWidth = 0.02f;
  const MaterialDef* d = r->GetMaterial(r->CreateMaterial(data));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->blend, BlendMode::Alpha);
  EXPECT_EQ(d->renderQueue, RenderQueues::Transparent);
  EXPECT_EQ(d->cull, CullMode::Off);
  EXPECT_FLOAT_EQ(d->lineWidth, 0.02f);
}

}  // namespace
}  // namespace engine::testing
