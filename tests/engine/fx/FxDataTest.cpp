/*
 * Checks the path of effect definitions through JSON: text is read into definition structs whose
 * fields are compared, a definition is written and read back, and a bad value must produce an
 * error. ReadJson returns success and fills the caller's error list, so the tests look at both.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystemDef.h"
#include "engine/fx/TrailRenderer.h"

using namespace engine;
using namespace engine::fx;

TEST(FxData, ParticleDefReadsNestedSettingsAndKeepsDefaultsForTheRest) {
  const char* text = R"({
    "duration": 2, "looping": false,
    "startLifetime": {"mode": 1, "constantMin": 0.5, "constantMax": 1.5},
    "emission": {"rateOverTime": {"constantMax": 0}, "bursts": [{"time": 0.25, "minCount": 3, "maxCount": 6}]},
    "shape": {"type": 2, "angle": 15, "radius": 0.3},
    "colorOverLifetime": {"enabled": true, "color": {"mode": 2, "gradient": {
      "colorKeys": [{"color": [1, 0, 0, 1], "time": 1}, {"color": [0, 0, 1, 1], "time": 0}],
      "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}},
    "collision": {"enabled": true, "killOnHit": true, "sendCollisionMessages": true, "collidesWith": 4}
  })";
  ParticleSystemDef d;
  std::vector<std::string> errors;
  // The fields below mean nothing after a failed read, so the test stops here. The check for an
  // empty list keeps the failure message from indexing errors[0] when there is none.
  ASSERT_TRUE(ReadJson(text, d, "Effects/Fire.json", errors)) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(d.duration, 2);
  EXPECT_FALSE(d.looping);
  EXPECT_EQ(d.startLifetime.mode, CurveMode::RandomBetweenTwoConstants);
  ASSERT_EQ(d.emission.bursts.size(), 1u);
  EXPECT_EQ(d.emission.bursts[0].maxCount, 6);
  EXPECT_EQ(d.emission.bursts[0].cycles, 1);  // default kept
  EXPECT_EQ(d.shape.type, ShapeType::Cone);
  EXPECT_EQ(d.collision.collidesWith, 4u);
  // The text does not mention maxParticles, so the default has to survive the read.
  EXPECT_EQ(d.maxParticles, 1000);
  // Keys read out of order are sorted by time.
  EXPECT_EQ(d.colorOverLifetime.color.Evaluate(0), Color(0, 0, 1, 1));
}

TEST(FxData, WritingAndReadingBackGivesTheSameDefinition) {
  ParticleSystemDef d;
  d.emission.bursts = {{0.5f, 1, 2, 3, 0.1f, 0.5f}};
  d.sizeOverLifetime.enabled = true;
  std::string text = WriteJson(d);
  ParticleSystemDef back;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadJson(text, back, "mem", errors));
  // Comparing the two texts covers every field that is written without needing an equality
  // operator on the structs. A field the writer leaves out would not be noticed here.
  EXPECT_EQ(WriteJson(back), text);
}

TEST(FxData, BadFieldIsReportedWithFileAndPath) {
  ParticleSystemDef d;
  std::vector<std::string> errors;
  EXPECT_FALSE(ReadJson(R"({"emission": {"bursts": [{"minCount": "many"}]}})", d, "Effects/Bubble.json", errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Effects/Bubble.json"), std::string::npos) << errors[0];
  // The path carries the array index, so a file with many bursts still points to the wrong one.
  EXPECT_NE(errors[0].find("emission.bursts[0].minCount"), std::string::npos) << errors[0];
}

TEST(FxData, LineAndTrailDefsRead) {
  LineRendererDef line;
  TrailRendererDef trail;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadJson(R"({"positions": [[0,0,0],[0,0,5]], "startWidth": 0.2, "endWidth": 0.2})", line, "l", errors));
  EXPECT_EQ(line.positions.size(), 2u);
  EXPECT_FLOAT_EQ(line.endWidth, 0.2f);
  ASSERT_TRUE(ReadJson(R"({"time": 0.3, "minVertexDistance": 0.05})", trail, "t", errors));
  EXPECT_FLOAT_EQ(trail.time, 0.3f);
}
