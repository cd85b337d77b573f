#include <vector>

#include "InputFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

// Reads input in every phase of the frame, as gameplay code does.
class Reader : public Behaviour {
  ENGINE_COMPONENT(Reader)
 public:
  void FixedUpdate() override { fixedSaw.push_back(Input::GetKeyDown(KeyCode::Space)); }
  void Update() override { updateSaw.push_back(Input::GetKeyDown(KeyCode::Space)); }
  void LateUpdate() override { lateSaw.push_back(Input::GetKeyDown(KeyCode::Space)); }
  std::vector<bool> fixedSaw, updateSaw, lateSaw;
};

TEST_F(InputTest, EveryPhaseOfAFrameSeesTheSameInput) {
  auto* reader = World::Get().CreateGameObject("reader")->AddComponent<Reader>();
  Frame();
  Send(Key(SDL_SCANCODE_SPACE, true));
  Frame();
  Frame();
  // Each frame runs at least one 0.02 s step at 30 frames per second.
  ASSERT_GE(reader->fixedSaw.size(), 3u);
  EXPECT_EQ(reader->updateSaw, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(reader->lateSaw, reader->updateSaw);
  const size_t stepsBefore = reader->fixedSaw.size();
  Send(Key(SDL_SCANCODE_SPACE, false));
  Send(Key(SDL_SCANCODE_SPACE, true));
  Frame();
  for (size_t i = stepsBefore; i < reader->fixedSaw.size(); ++i) EXPECT_TRUE(reader->fixedSaw[i]);
  EXPECT_TRUE(reader->updateSaw.back());
}

}  // namespace
}  // namespace engine::testing
