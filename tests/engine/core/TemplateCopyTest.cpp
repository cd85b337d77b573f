// Copies after the first come from the template's prepared form: they must
// be the same objects, settings and references the document describes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A plain struct, not a component: it is stored as a nested object inside the settings of the
// Emitter that holds it.
struct Wave {
  float height = 1;
  std::vector<int32_t> steps;
  void Serialize(Archive& ar) { ar("height", height)("steps", steps); }
};

// Has a member of many kinds: numbers, a flag, short and long text, a vector, a colour, a nested
// struct, a list, a map and references. A prepared copy has to reproduce each of them.
class Emitter : public Behaviour {
  ENGINE_COMPONENT(Emitter)
 public:
  float RATE = 2;
  int32_t COUNT = 1;
  bool LOOP = false;
  std::string _kind = "spark";
  std::string _longName = "a default longer than any small-string buffer";
  Vector3 _offset;
  Color _tint = Color::white();
  Wave _wave;
  std::vector<Wave> _waves;
  std::map<std::string, float> _weights;
  Ref<GameObject> _target;
  // Refers to a component, yet documents give the name of an object, as in "#Core"; the Emitter on
  // that object is what it ends up holding.
  Ref<Emitter> _partner;
  void Serialize(Archive& ar) override {
    ar("RATE", RATE)("COUNT", COUNT)("LOOP", LOOP)("_kind", _kind)("_longName", _longName)("_offset", _offset);
    ar("_tint", _tint)("_wave", _wave)("_waves", _waves)("_weights", _weights)("_target", _target)("_partner", _partner);
  }
};

// Reads a second member only when the first says so, from a switch outside
// the document: a copy then asks for other settings than the first copy did.
bool gAskExtra = false;
class Moody : public Behaviour {
  ENGINE_COMPONENT(Moody)
 public:
  int32_t a = 0, b = 0;
  // With the switch off, a "b" in the document stays unread, and an unread member is an error.
  void Serialize(Archive& ar) override {
    ar("a", a);
    if (gAskExtra) ar("b", b);
  }
};

// Everything a copy is made of, as text: objects, fields, component settings
// and where each reference points (by path from the copy's root).
std::string PathOf(const GameObject* go, const GameObject* root) {
  // Climbs from the object to the root, putting each name in front: Deep below Ring gives
  // "/Ring/Deep". The root itself gives ".".
  std::string p;
  for (const Transform* t = go->transform(); t && t->gameObject() != root; t = t->parent()) p = "/" + t->name() + p;
  return p.empty() ? "." : p;
}
// Writes one line for the object, an indented line for each component, then does the same for the
// children in order. References are written as paths, because pointers differ from copy to copy
// while paths can be compared.
void Describe(const GameObject* go, const GameObject* root, std::string& out) {
  Transform* t = go->transform();
  out += PathOf(go, root) + " tag=" + go->tag() + " layer=" + std::to_string(go->layer()) +
         " active=" + std::to_string(go->activeSelf()) + " pos=" + WriteJson(t->localPosition()) +
         " rot=" + WriteJson(t->localRotation()) + " scale=" + WriteJson(t->localScale()) + "\n";
  for (auto& c : go->components()) {
    out += std::string("  ") + c->TypeName();
    // The on or off state belongs to Behaviour, so components of other kinds are listed by type
    // name alone.
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out += b->enabled() ? " on" : " off";
    if (auto* e = dynamic_cast<Emitter*>(c.get())) {
      out += " " + WriteJson(*e);
      out += " target=" + (e->_target ? PathOf(e->_target.get(), root) : std::string("-"));
      out += " partner=" + (e->_partner ? PathOf(e->_partner->gameObject(), root) : std::string("-"));
    }
    out += "\n";
  }
  for (Transform* child : t->children()) Describe(child->gameObject(), root, out);
}
// Takes the object as its own root, so two copies give the same text wherever they hang in the
// world.
std::string Describe(const GameObject* root) {
  std::string s;
  Describe(root, root, s);
  return s;
}

class TemplateCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    ComponentTypes::Register<Emitter>();
    ComponentTypes::Register<Moody>();
    dir = fs::temp_directory_path() / ("pomra-tcopy-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefabs");
    // A template used inside another, whose settings the outer one overrides.
    std::ofstream(dir / "Prefabs" / "Burst.json") << R"({"name": "Burst", "layer": 3,
        "components": [{"type": "Emitter", "RATE": 9, "_kind": "inner", "_target": "#Spark"}],
        "children": [{"name": "Spark", "active": false, "components": [{"type": "Emitter", "enabled": false}]}]})";
    Resources::SetRoots({dir.string()});
  }
  void TearDown() override {
    Application::Reset();
    Resources::SetRoots({"assets"});
    // Drops what was loaded from the temporary folder, so that later tests are not served
    // templates from a folder that no longer exists.
    Resources::ClearCache();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(TemplateCopyTest, LaterCopiesAreTheFirstOneAgain) {
  auto t = Template::Parse(R"({
    "name": "Effect", "tag": "Effect", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [{"type": "Emitter", "RATE": 0.25, "COUNT": -4, "LOOP": true, "_kind": "hit",
                    "_longName": "another text longer than a small-string buffer holds",
                    "_offset": [0, 1, 0], "_tint": [1, 0, 0], "_wave": {"height": 3, "steps": [1, 2, 3]},
                    "_waves": [{"height": 5}, {"steps": [7]}], "_weights": {"b": 2, "a": 1},
                    "_target": "#Ring", "_partner": "#Core"}],
    "children": [
      {"name": "Core", "scale": [2, 2, 2], "components": [{"type": "Emitter", "_target": "#Effect"}]},
      {"name": "Ring", "active": false, "children": [{"name": "Deep", "components": [{"type": "Emitter"}]}]},
      {"name": "Outer", "template": "Prefabs/Burst", "layer": 4,
       "components": [{"type": "Emitter", "COUNT": 12}, {"type": "Emitter", "_kind": "extra", "_partner": "#Core"}]}
    ]})",
                           "Prefabs/Effect");
  ASSERT_TRUE(t);
  // Parsing alone prepares nothing; the first copy that succeeds does.
  EXPECT_FALSE(t->prepared());
  Transform* holder = World::Get().CreateGameObject("Holder")->transform();
  GameObject* first = t->Instantiate(holder);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(t->prepared());
  // The first copy is the measure for all later ones, so the two checks below test it against the
  // document itself.
  const std::string expected = Describe(first);
  // The nested template's values, the outer overrides and its own extra component.
  EXPECT_NE(expected.find("\"RATE\":9.0,\"COUNT\":12"), std::string::npos) << expected;
  // The outer document lists two Emitters where Burst has one: the first overrides settings of the
  // existing one, which keeps its RATE of 9, and the second is added as a new component.
  EXPECT_NE(expected.find("\"_kind\":\"extra\""), std::string::npos) << expected;
  for (int i = 0; i < 3; ++i) {
    LogCapture log;
    GameObject* again = t->Instantiate(holder);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Describe(again), expected);
    // A prepared copy must not report errors on its way, even if the result looks right.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(again->transform()->parent(), holder);
  }
  // A copy placed in the world keeps its own pose, the rest as before.
  GameObject* placed = t->Instantiate(Vector3(5, 0, 0), Quaternion::identity(), nullptr);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform()->position(), Vector3(5, 0, 0));
  // The first line describes the root with its pose, which differs here on purpose. Both texts are
  // compared from the first line break on, so the root's components and everything below it must
  // match.
  EXPECT_EQ(Describe(placed).substr(Describe(placed).find('\n')), expected.substr(expected.find('\n')));
}

// COUNT is given as text where an integer is needed. The second round shows that the failure left
// no half-made prepared form: the same single error comes out again.
TEST_F(TemplateCopyTest, AFailedCopyPreparesNothingAndFailsAgain) {
  auto t = Template::Parse(R"({"components": [{"type": "Emitter", "COUNT": "many"}]})", "Prefabs/Bad");
  ASSERT_TRUE(t);
  for (int i = 0; i < 2; ++i) {
    std::vector<std::string> errors;
    EXPECT_EQ(t->Instantiate(nullptr, &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Prefabs/Bad: (root).components[0].COUNT: expected an integer");
    EXPECT_FALSE(t->prepared());
  }
}

TEST_F(TemplateCopyTest, AComponentThatReadsDifferentlyGoesBackToTheDocument) {
  auto t = Template::Parse(R"({"components": [{"type": "Moody", "a": 1, "b": 2}]})", "Prefabs/Moody");
  // The first copy reads both members, so the prepared form is made for a component that asks for
  // "a" and "b".
  gAskExtra = true;
  ASSERT_NE(t->Instantiate(), nullptr);
  ASSERT_TRUE(t->prepared());
  gAskExtra = false;  // now "b" goes unasked: the document says that is an error
  LogCapture log;
  std::vector<std::string> errors;
  // The prepared form no longer fits what the component asks for, so the copy is made from the
  // document again. That reports "b" as unread, which gives one error and no object.
  EXPECT_EQ(t->Instantiate(nullptr, &errors), nullptr);
  EXPECT_TRUE(log.Contains("Prefabs/Moody: a component read its settings differently"));
  EXPECT_EQ(errors.size(), 1u);
  // With the switch back on the component asks for both members again, and the same template
  // yields a copy with b = 2.
  gAskExtra = true;
  size_t before = World::Get().objects().size();
  GameObject* go = t->Instantiate();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<Moody>()->b, 2);
  EXPECT_EQ(World::Get().objects().size(), before + 1) << "the diverged copy left nothing behind";
}

}  // namespace
}  // namespace engine
