// Physics components built from object documents.

#include "ComponentScene.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

using namespace physics_test;

class DocumentTest : public PhysicsComponentTest {
 protected:
  void SetUp() override {
    PhysicsComponentTest::SetUp();
    // The documents name components by type string, so the physics types are registered before a
    // template is built.
    RegisterPhysicsComponents();
  }
  // Returns null if the document does not parse. Parsing and instantiating report into the same
  // errors list, so callers need to look in one place only.
  GameObject* Build(const std::string& doc, std::vector<std::string>& errors) {
    auto t = Template::Parse(doc, "Prefabs/Test", &errors);
    if (!t) return nullptr;
    return t->Instantiate(nullptr, &errors);
  }
};

TEST_F(DocumentTest, EnemyWithBodyAndStrikeVolumeFromADocument) {
  std::vector<std::string> errors;
  GameObject* go = Build(R"({"name": "Enemy", "tag": "Enemy", "layer": 9, "position": [0, 0, 4], "components": [
      {"type": "CapsuleCollider", "radius": 0.4, "height": 1.6, "direction": 1, "center": [0, 0.8, 0]},
      {"type": "Rigidbody", "mass": 2, "isKinematic": true}],
    "children": [{"name": "Claw", "position": [0, 0, -1], "components": [
      {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]}]})",
                         errors);
  ASSERT_NE(go, nullptr) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(errors.empty());
  auto* rb = go->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(rb->useGravity());
  Frames(1);

  // At y = 0.8 the ray passes above the claw, whose box ends at 0.5, and meets the capsule at 4 -
  // 0.4 = 3.6.
  auto body = Physics::Raycast({0, 0.8f, 0}, {0, 0, 1}, 10, LayerBit(9), QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->gameObject, go);
  EXPECT_NEAR(body->distance, 3.6f, 1e-3f);
  // At y = 0 the claw comes first: its centre is at z = 4 - 1 = 3 and its near face at 2.5. It has
  // no Rigidbody of its own, so the hit must name the parent's.
  auto claw = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(claw);
  EXPECT_EQ(claw->gameObject->name(), "Claw");
  EXPECT_EQ(claw->rigidbody, rb);
}

// The first error has to contain the name of the faulty setting, so that whoever wrote the
// document can find it.
TEST_F(DocumentTest, BadSettingsAreReportedByName) {
  struct Case {
    const char* doc;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "CapsuleCollider", "direction": 5}]})", "direction"},
      {R"({"name": "B", "components": [{"type": "Rigidbody", "mass": 0}]})", "mass"},
  };
  for (const Case& c : cases) {
    // A fresh list for each case keeps errors[0] from being a message about the previous document.
    std::vector<std::string> errors;
    Build(c.doc, errors);
    ASSERT_FALSE(errors.empty()) << c.doc;
    EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace engine
