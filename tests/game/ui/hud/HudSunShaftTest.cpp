// The stage camera's sun shafts light the floor, not the HUD: no lit part of
// a shaft lies behind the translucent top bar, where it would read as a
// streak over the bar rather than light in the scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/fx/LineRendererComponent.h"
#include "engine/render/CameraComponent.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/ResourceManager.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

using testing::HudTest;

TEST_F(HudTest, NoLitPartOfASunShaftLiesBehindTheTopBar) {
  auto tmpl = ResourceManager::Load<engine::Template>("Prefabs/Stage/StageCamera");
  ASSERT_TRUE(tmpl);
  engine::GameObject* rig = tmpl->Instantiate();
  ASSERT_NE(rig, nullptr);
  engine::Transform* camNode = rig->transform()->FindDeep("Main Camera");
  ASSERT_NE(camNode, nullptr);
  auto* camera = camNode->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  engine::Transform* shaftRoot = rig->transform()->FindDeep("SunShaft");
  ASSERT_NE(shaftRoot, nullptr);
  std::vector<engine::LineRenderer*> shafts;
  shaftRoot->gameObject()->GetComponentsInChildren(shafts, true);
  ASSERT_FALSE(shafts.empty());

  // The bar's lower edge, in screen pixels from the bottom (the canvas is the screen at 1080 x 1920).
  engine::Transform* bar = _ui->transform()->FindDeep("TopBar");
  ASSERT_NE(bar, nullptr);
  const float barHeight = bar->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
  const float barBottom = static_cast<float>(camera->pixelHeight()) - barHeight;

  const engine::Vector3 up = camNode->rotation() * engine::Vector3::up();
  std::vector<engine::RibbonPoint> points;
  for (engine::LineRenderer* shaft : shafts) {
    points.clear();
    shaft->BuildPoints(points);
    ASSERT_GE(points.size(), 2u);
    // Along each segment as the strip is drawn: position, width and colour
    // blend linearly between its points.
    float highest = -1e9f;
    for (size_t k = 0; k + 1 < points.size(); ++k)
      for (int s = 0; s <= 16; ++s) {
        const float f = static_cast<float>(s) / 16;
        const engine::RibbonPoint& a = points[k];
        const engine::RibbonPoint& b = points[k + 1];
        const float alpha = a.color.a + (b.color.a - a.color.a) * f;
        if (alpha < 0.01f) continue;  // too faint to see over any ground
        const engine::Vector3 p = engine::Vector3::Lerp(a.position, b.position, f);
        const float halfWidth = 0.5f * (a.width + (b.width - a.width) * f);
        highest = std::max(highest, camera->WorldToScreenPoint(p + up * halfWidth).y);
      }
    EXPECT_LE(highest, barBottom) << shaft->gameObject()->name() << ": lit up to " << highest << " px, the bar from "
                                  << barBottom;
  }
}

}  // namespace
}  // namespace pomra
