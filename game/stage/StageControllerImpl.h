#pragma once
// The stage controller's scene references and run helpers, shared by its
// source files only.

#include <memory>
#include <optional>
#include <random>

#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/PomraRandom.h"
#include "game/stage/StageCameraController.h"
#include "game/stage/StageController.h"
#include "game/stage/StageLoader.h"
#include "game/stage/StageObject.h"
#include "game/stage/StageRunRecord.h"
#include "game/stage/TargetMarker.h"

namespace pomra {

struct StageController::Impl {
  engine::Ref<engine::GameObject> playerObject;
  PlayerController* player = nullptr;
  engine::Ref<TargetMarker> targetMarker;
  engine::Ref<StageCameraController> cameraContrller;
  engine::Ref<engine::ui::Joystick> joyStick;
  engine::Ref<engine::GameObject> playerViewer;
  engine::Ref<engine::GameObject> effectWarmUp;

  int32_t chapter = 1;
  int32_t area = 1;
  int32_t startFloor = 1;
  bool isPause = false;

  std::unique_ptr<StageLoader> stageLoader;
  engine::Ref<StageObject> stageObj;
  StageRunRecord record;
  uint32_t floorStartRandomCount = 0;  // the shared generator's count as the floor began
  bool dataError = false;  // the floor could not be played; the run is going home
};

// The heal carrier's draw: the platform's own generator, or under --seed one
// seeded on each floor from the run's seed and the floor number, so that a
// headless run, and a run resumed from its snapshot, repeat exactly.
class CarrierRandom {
 public:
  // Seeded draws from now on when `seed` holds a value; unseeded otherwise.
  static void Seed(std::optional<int64_t> seed);
  // A number in [0, 1] for the floor's carrier.
  static float Value(uint64_t runSeed, int32_t floor);
};

}  // namespace pomra
