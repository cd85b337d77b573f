#include "game/frame/GameComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"

namespace pomra {
namespace {

// A type registered under another's name would build the wrong object for
// every document naming it.
TEST(GameComponents, EveryRegisteredTypeIsNamedByItsKey) {
  engine::Application::Reset();
  ASSERT_TRUE(RegisterGameComponents());
  EXPECT_TRUE(engine::ComponentTypes::conflicts().empty());
  for (const std::string& name : engine::ComponentTypes::Names()) {
    auto made = engine::ComponentTypes::Create(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(std::string(made->TypeName()), name);
  }
  EXPECT_TRUE(RegisterGameComponents()) << "start-up may register twice (tests, restarts)";
  engine::Application::Reset();
}

}  // namespace
}  // namespace pomra
