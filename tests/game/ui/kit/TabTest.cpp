/*
 * Checks that a tab group keeps one tab on and shows the matching panel. The tree is built from a
 * JSON template whose panels write their show and hide calls to a shared event list. Tests then
 * select tabs through the group or the tabs' buttons and compare the list, the active objects and
 * the callback. The list outlives a single test, so it is cleared during set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/ui/kit/ITabGroupPanel.h"
#include "game/ui/kit/TabGroup.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

std::vector<std::string> g_events;

// Stands in for a real panel and notes each call under its object's name, so the events show both
// which panel was told and in what order.
class RecordingPanel : public engine::Behaviour, public ITabGroupPanel {
  ENGINE_COMPONENT(RecordingPanel)
 public:
  void OnTabShow() override { g_events.push_back(name() + ".show"); }
  void OnTabHide() override { g_events.push_back(name() + ".hide"); }
};

// Three tabs, the second and third starting on; panels 0 and 1 listen.
constexpr const char* kTabs = R"({
  "name": "Tabs",
  "components": [{"type": "TabGroup", "_tabs": ["#Tab0", "#Tab1", "#Tab2"], "_tabPanels": ["#P0", "#P1", "#P2"]}],
  "children": [
    {"name": "Tab0", "components": [{"type": "ButtonCommon"}, {"type": "Tab", "_button": "#Tab0", "_active": "#On0", "_nonActive": "#Off0"}],
     "children": [{"name": "On0"}, {"name": "Off0"}]},
    {"name": "Tab1", "components": [{"type": "ButtonCommon"}, {"type": "Tab", "_button": "#Tab1", "_active": "#On1", "_nonActive": "#Off1", "_isOn": true}],
     "children": [{"name": "On1"}, {"name": "Off1"}]},
    {"name": "Tab2", "components": [{"type": "ButtonCommon"}, {"type": "Tab", "_button": "#Tab2", "_active": "#On2", "_nonActive": "#Off2", "_isOn": true}],
     "children": [{"name": "On2"}, {"name": "Off2"}]},
    {"name": "P0", "components": [{"type": "RecordingPanel"}]},
    {"name": "P1", "components": [{"type": "RecordingPanel"}]},
    {"name": "P2"}
  ]
})";

class TabTest : public testing::GameUiTest {
 protected:
  // The panel type must be registered before Parse, since the template refers to it by name. The
  // events are cleared before Instantiate so that calls made while the group comes up are kept for
  // the first test.
  void SetUp() override {
    GameUiTest::SetUp();
    engine::ComponentTypes::Register<RecordingPanel>();
    g_events.clear();
    std::vector<std::string> errors;
    auto tmpl = engine::Template::Parse(kTabs, "tabs", &errors);
    ASSERT_TRUE(tmpl) << errors.front();
    _root = tmpl->Instantiate();
    ASSERT_NE(_root, nullptr);
    _group = _root->GetComponent<TabGroup>();
  }
  // Walks the tree depth first with its own stack and doesn't look at the active state, so hidden
  // panels are found too. It returns null for an unknown name, which the helpers below
  // dereference, so they take only indices 0 to 2.
  engine::GameObject* Child(const std::string& name) {
    std::vector<engine::Transform*> stack{_root->transform()};
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      if (t->gameObject()->name() == name) return t->gameObject();
      for (engine::Transform* c : t->children()) stack.push_back(c);
    }
    return nullptr;
  }
  Tab* TabAt(int i) { return Child("Tab" + std::to_string(i))->GetComponent<Tab>(); }
  ButtonCommon* ButtonAt(int i) { return Child("Tab" + std::to_string(i))->GetComponent<ButtonCommon>(); }
  bool PanelShown(int i) { return Child("P" + std::to_string(i))->activeSelf(); }

  engine::GameObject* _root = nullptr;
  TabGroup* _group = nullptr;
};

// Tabs 1 and 2 both start on in the template; the later one wins and tab 1 is switched off. P2 is
// shown too, but has no listener, so only the two hide events appear.
TEST_F(TabTest, TheLastTabStartingOnIsSelectedOnce) {
  EXPECT_EQ(_group->SelectedIndex(), 2);
  EXPECT_FALSE(TabAt(0)->IsOn());
  EXPECT_FALSE(TabAt(1)->IsOn());
  EXPECT_TRUE(TabAt(2)->IsOn());
  EXPECT_FALSE(PanelShown(0));
  EXPECT_FALSE(PanelShown(1));
  EXPECT_TRUE(PanelShown(2));
  EXPECT_TRUE(Child("On2")->activeSelf());
  EXPECT_FALSE(Child("Off2")->activeSelf());
  EXPECT_FALSE(Child("On1")->activeSelf());
  EXPECT_TRUE(Child("Off1")->activeSelf());
  // Panels shown when the group came up were told they are hidden now.
  EXPECT_EQ(g_events, (std::vector<std::string>{"P0.hide", "P1.hide"}));
}

TEST_F(TabTest, ClickingAnotherTabHidesTheOldPanelAndShowsTheNew) {
  int called = -1;
  _group->SetCallback([&called](int index) { called = index; });
  // Moves from tab 2 to tab 1 first, so that the panel being left is one that listens. The events
  // of this step are then dropped.
  _group->OnSelect(1);
  g_events.clear();
  ASSERT_TRUE(ButtonAt(0)->Click({}));
  EXPECT_EQ(called, 0);
  // The comparison includes the order: the new panel 0 is told before the old panel 1, and panel
  // 2, hidden already, adds nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"P0.show", "P1.hide"}));
  EXPECT_TRUE(PanelShown(0));
  EXPECT_FALSE(PanelShown(1));
  EXPECT_TRUE(TabAt(0)->IsOn());
  EXPECT_FALSE(TabAt(1)->IsOn());
}

// Tab 2 is on from the start, so this click must neither call back nor tell the panels again, and
// it must not switch the tab off.
TEST_F(TabTest, ClickingTheTabThatIsOnDoesNothing) {
  int called = 0;
  _group->SetCallback([&called](int) { ++called; });
  g_events.clear();
  ButtonAt(2)->Click({});
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(g_events.empty());
  EXPECT_TRUE(TabAt(2)->IsOn());
}

}  // namespace
}  // namespace pomra
