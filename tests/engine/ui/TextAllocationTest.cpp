// Labels that change in play (a score, a timer, a damage number) are laid out
// again in the frame they change: once a scene has started, that must not
// touch the heap, even when the text gains a digit or a pooled label is shown
// for the first time.

#include <string>

#include "UiFixture.h"
#include "bench/common/AllocationCounter.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {
namespace {

struct ChangingLabel {
  const char* name;
  bool bestFit;
  std::vector<std::string> texts;  // shown in turn, the first at scene start
};

const ChangingLabel kLabels[] = {
    {"counter gaining digits", false, {"0", "9", "10", "99", "100", "999", "1000", "12345"}},
    {"critical number", false, {"<b>7</b>", "<b>4821</b>", "<b>12</b>", "<b>999999</b>"}},
    {"coloured timer",
     false,
     {"<color=#FFD700>0:00</color>", "<color=#FFD700>0:59</color>", "<color=#FF000080>10:00</color>"}},
    {"wrapping message", false, {"ステージ 5 をクリアしました！ 次の階へ進みます。", "ready", "ボスが現れた！"}},
    {"best fit", true, {"Lv.1", "Lv.10", "Lv.100"}},
};

class TextAllocation : public UiTest, public ::testing::WithParamInterface<ChangingLabel> {
 protected:
  // A scene's start: its labels laid out once, the shared mesh grown to the longest.
  Text* StartScene() {
    Canvas* c = MakeCanvas();
    auto* title = MakeRect(c, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400})->gameObject()->AddComponent<Text>();
    title->text = "A longer label the screen shows from its start, wrapping over lines.";
    title->PopulateMesh(mesh);
    auto* label = MakeRect(c, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 120})->gameObject()->AddComponent<Text>();
    label->resizeTextForBestFit = GetParam().bestFit;
    return label;
  }
  UiMesh mesh;  // kept between draws, as the canvas pass keeps its own
};

TEST_P(TextAllocation, ChangingTheTextLaysItOutWithoutAllocating) {
  Text* label = StartScene();
  const std::vector<std::string>& texts = GetParam().texts;
  label->text = texts[0];
  label->PopulateMesh(mesh);
  label->text.reserve(128);  // the game's own string keeps its room, as a damage number's does
  const int64_t before = pomra::bench::Allocations();
  const int layoutsBefore = label->layoutCount();
  for (int round = 0; round < 2; ++round)
    for (size_t i = 1; i < texts.size(); ++i) {
      label->text.assign(texts[i]);
      label->PopulateMesh(mesh);
    }
  EXPECT_EQ(pomra::bench::Allocations() - before, 0);
  EXPECT_EQ(label->layoutCount() - layoutsBefore, static_cast<int>(2 * (texts.size() - 1)));
  EXPECT_FALSE(mesh.vertices.empty());
}

TEST_P(TextAllocation, APooledLabelShownFirstInPlayAllocatesNothing) {
  Text* warm = StartScene();
  warm->text = GetParam().texts[0];
  warm->PopulateMesh(mesh);
  auto* pooled =
      MakeRect(MakeCanvas(1), "Pooled", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 120})->gameObject()->AddComponent<Text>();
  pooled->resizeTextForBestFit = GetParam().bestFit;
  pooled->text.reserve(64);
  // A damage number asks for a few characters' room; the longest case here is longer.
  pooled->ReserveLayout(8);
  const std::string& longest = GetParam().texts.back();
  const int64_t before = pomra::bench::Allocations();
  pooled->text.assign(longest);
  pooled->PopulateMesh(mesh);
  EXPECT_EQ(pomra::bench::Allocations() - before, 0);
  EXPECT_FALSE(mesh.vertices.empty());
}

INSTANTIATE_TEST_SUITE_P(Labels, TextAllocation, ::testing::ValuesIn(kLabels),
                         [](const ::testing::TestParamInfo<ChangingLabel>& param) {
                           std::string n;
                           for (const char* c = param.param.name; *c; ++c) n += *c == ' ' ? '_' : *c;
                           return n;
                         });

}  // namespace
}  // namespace engine::ui::testing
