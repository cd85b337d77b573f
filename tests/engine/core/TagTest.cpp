/*
 * Checks that tags made from the same name are equal, that the default tag is "Untagged" and is
 * what a new object carries, and that objects take and compare tags given as text or as a Tag.
 */
#include "engine/core/Tag.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(Tag, ANameIsOneNumberHoweverItIsReached) {
  Application::Reset();
  const Tag enemy("Enemy");
  EXPECT_EQ(Tag("Enemy"), enemy);
  EXPECT_NE(Tag("Enemies"), enemy);
  EXPECT_EQ(Tag().name(), "Untagged");
  EXPECT_EQ(Tag("Untagged"), Tag());
  GameObject* go = World::Get().CreateGameObject("Slime");
  EXPECT_TRUE(go->CompareTag(Tag()));
  go->set_tag(std::string("Enemy"));  // by name, as documents and older code do
  EXPECT_TRUE(go->CompareTag(enemy));
  EXPECT_TRUE(go->CompareTag("Enemy"));
  // The result of tag() compares with plain text as well as with a Tag.
  EXPECT_EQ(go->tag(), "Enemy");
  EXPECT_TRUE(go->tag() == enemy);
  go->set_tag(Tag("Wall"));
  EXPECT_FALSE(go->CompareTag(enemy));
  EXPECT_EQ(go->tagId().name(), "Wall");
  Application::Reset();
}

}  // namespace
}  // namespace engine
