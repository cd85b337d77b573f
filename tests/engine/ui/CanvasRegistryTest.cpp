// Canvases are found through their registry: the passes must still hold
// exactly the live, active root canvases, by sorting order and then by
// creation order, however they came and went.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiTree.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

class CanvasRegistry : public UiTest {
 protected:
  std::string Order() {
    CollectCanvases(passes);
    std::string s;
    for (auto& p : passes) s += p.canvas->gameObject()->name();
    return s;
  }
  std::vector<CanvasPass> passes;
};

TEST_F(CanvasRegistry, PassesFollowCanvasesComingAndGoing) {
  Canvas* a = MakeCanvas(0, "A");
  Canvas* b = MakeCanvas(-1, "B");
  Canvas* c = MakeCanvas(0, "C");
  MakeCanvas(2, "D");
  MakeCanvas(0, "N")->transform()->SetParent(a->transform());  // nested: drawn with A, not on its own
  EXPECT_EQ(Order(), "BACD");
  c->gameObject()->SetActive(false);
  EXPECT_EQ(Order(), "BAD");
  b->set_enabled(false);
  World::Get().DestroyImmediate(a->gameObject());
  EXPECT_EQ(Order(), "D");
  c->gameObject()->SetActive(true);
  b->set_enabled(true);
  World::Get().Destroy(World::Get().Find("D"));
  EXPECT_EQ(Order(), "BC") << "a canvas marked for destruction is not drawn";
  Application::Frame();
  EXPECT_EQ(Order(), "BC");
  // A canvas made inactive comes to life (and into the registry) when shown.
  GameObject* late = World::Get().CreateGameObject("E");
  late->SetActive(false);
  late->AddComponent<Canvas>()->sortingOrder = -5;
  EXPECT_EQ(Order(), "BC");
  late->SetActive(true);
  EXPECT_EQ(Order(), "EBC");
  Application::Reset();
  EXPECT_EQ(Order(), "");
}

}  // namespace
}  // namespace engine::ui::testing
