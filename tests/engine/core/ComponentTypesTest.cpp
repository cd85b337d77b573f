/*
 * Checks that the component registry lets a name stand for one class only, and reports a second
 * class that claims it. The registry is shared by the whole process, so the test forgets the name
 * both before and after its work.
 */
#include "engine/core/ComponentTypes.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

// Two folders that chose the same class name.
namespace stage {
// Registers under the bare name Gate, without the namespace, which is why it collides with
// ui::Gate.
class Gate : public engine::Behaviour {
  ENGINE_COMPONENT(Gate)
};
}  // namespace stage
namespace ui {
class Gate : public engine::Behaviour {
  ENGINE_COMPONENT(Gate)
};
}  // namespace ui

namespace engine {
namespace {

TEST(ComponentTypes, ANameBelongsToOneType) {
  ComponentTypes::Forget("Gate");
  LogCapture log;
  EXPECT_TRUE(ComponentTypes::Register<stage::Gate>());
  EXPECT_TRUE(ComponentTypes::Register<stage::Gate>());  // the same type again: harmless
  EXPECT_TRUE(ComponentTypes::conflicts().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  EXPECT_FALSE(ComponentTypes::Register<ui::Gate>());
  ASSERT_EQ(ComponentTypes::conflicts().size(), 1u);
  const std::string& line = ComponentTypes::conflicts()[0];
  EXPECT_NE(line.find("'Gate'"), std::string::npos) << line;
  EXPECT_NE(line.find("stage::Gate"), std::string::npos) << line;
  EXPECT_NE(line.find("ui::Gate"), std::string::npos) << line;
  EXPECT_TRUE(log.Contains("ui::Gate"));
  // The first registration stands.
  auto made = ComponentTypes::Create("Gate");
  // Both classes share the name, so only the cast can tell which one was built.
  EXPECT_NE(dynamic_cast<stage::Gate*>(made.get()), nullptr);

  // Registering by name and factory follows the same rule.
  EXPECT_FALSE(ComponentTypes::Register("Gate", [] { return std::make_unique<ui::Gate>(); }));
  // Forgetting a name also clears the conflicts recorded for it.
  ComponentTypes::Forget("Gate");
  EXPECT_TRUE(ComponentTypes::conflicts().empty());
  EXPECT_FALSE(ComponentTypes::Known("Gate"));
}

}  // namespace
}  // namespace engine
