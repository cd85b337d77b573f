// Every shipped enemy and effect template builds without errors and carries
// what the code reads from it.

#include "engine/fx/ParticleSystemComponent.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace pomra::testing {
namespace {

// Adds nothing to EnemyTest; it only gives these tests a suite name of their own.
class EnemyTemplatesTest : public EnemyTest {};

TEST_F(EnemyTemplatesTest, EffectTemplatesBuildIntoParticleSystems) {
  for (const char* path : {EnemyBase::HIT_NORMAL_EFFECT, EnemyBase::HIT_CRITICAL_EFFECT,
                           EnemyBase::ELEMENT_FIRED_EFFECT, EnemyBase::HIT_FIRE_EFFECT, EnemyBase::HIT_ICE_EFFECT,
                           EnemyBase::HIT_LIGHTNING_EFFECT, EnemyBase::HIT_WIND_EFFECT, EnemyBase::HIT_ELEMENT_EFFECT,
                           PlayerController::INVINCIBLE_EFFECT}) {
    // An ASSERT leaves the whole test, so the first path that fails to load or build hides the
    // ones after it.
    auto tmpl = engine::Resources::Load<engine::Template>(path);
    ASSERT_TRUE(tmpl) << path;
    std::vector<std::string> errors;
    engine::GameObject* go = tmpl->Instantiate(nullptr, &errors);
    ASSERT_NE(go, nullptr) << path << (errors.empty() ? "" : errors[0]);
    // Looked up on the root object itself, so a particle system that sits only on a child does not
    // satisfy this.
    EXPECT_NE(go->GetComponent<engine::ParticleSystem>(), nullptr) << path;
  }
}

TEST_F(EnemyTemplatesTest, EnemyTemplatesBuildWithModelAnimatorAndBody) {
  MakePlayer({0, 0, -5});
  for (const char* kind : {"EnemySoldier", "EnemySoldierBoss", "EnemyHorror", "EnemyCreep", "EnemyCreep2",
                           "EnemyGaroo", "EnemyGaroo2", "EnemyLongTail", "EnemyLongTail2", "EnemyPirania",
                           "EnemyPirania2"}) {
    auto tmpl = engine::Resources::Load<engine::Template>(std::string("Prefabs/Enemy/") + kind);
    ASSERT_TRUE(tmpl) << kind;
    std::vector<std::string> errors;
    engine::GameObject* go = tmpl->Instantiate(nullptr, &errors);
    ASSERT_NE(go, nullptr) << kind << (errors.empty() ? "" : errors[0]);
    auto* enemy = go->GetComponent<EnemyBase>();
    ASSERT_NE(enemy, nullptr) << kind;
    // GetComponent<EnemyBase> would accept any kind of enemy; the type name pins the class. STREQ
    // compares the text, not the pointers.
    EXPECT_STREQ(enemy->TypeName(), kind) << "registered under its own name";
    EXPECT_TRUE(go->CompareTag(Tags::ENEMY)) << kind;
    // Searched through the children too, so the model may hang below the root, while the EnemyBase
    // above has to be on the root.
    auto* animator = go->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr) << kind;
    EXPECT_EQ(animator->controller(), std::string("Animator/") + kind) << kind;
    // Naming a controller is not enough. The line above checks the path, for example
    // "Animator/EnemyCreep2", and this one that the animator really has a controller.
    EXPECT_TRUE(animator->hasController()) << kind;
    EXPECT_NE(go->GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << kind;
  }
}

}  // namespace
}  // namespace pomra::testing
