/*
 * Hands ten stage component classes to the engine's ComponentTypes registry in one flat pass, with
 * no branch and no state kept here. The list is written by hand, so a new stage component that
 * scene or template documents have to name needs its own call in the function below.
 */
#include "game/stage/StageComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/stage/GimmickEnemySpawn.h"
#include "game/stage/GoalObject.h"
#include "game/stage/HealObject.h"
#include "game/stage/MoneyObject.h"
#include "game/stage/MoneyObjectPool.h"
#include "game/stage/StageCameraController.h"
#include "game/stage/StageController.h"
#include "game/stage/StageObject.h"
#include "game/stage/TerrainObject.h"
#include "game/stage/TargetMarker.h"

namespace pomra {

void RegisterStageComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<StageController>();
  ComponentTypes::Register<StageCameraController>();
  ComponentTypes::Register<TargetMarker>();
  ComponentTypes::Register<MoneyObject>();
  ComponentTypes::Register<MoneyObjectPool>();
  ComponentTypes::Register<HealObject>();
  ComponentTypes::Register<GoalObject>();
  ComponentTypes::Register<GimmickEnemySpawn>();
  ComponentTypes::Register<StageObject>();
  ComponentTypes::Register<TerrainObject>();
}

}  // namespace pomra
