/*
 * Runs the four family builders in turn and moves their models into one list, players first.
 */
#include "tools/modelgen/Catalogue.h"

namespace modelgen {

std::vector<GeneratedModel> BuildAllModels() {
  std::vector<GeneratedModel> all;
  for (auto* family : {&BuildPlayerModels, &BuildEnemyModels, &BuildBulletModels, &BuildStageModels})
    for (GeneratedModel& m : family()) all.push_back(std::move(m));
  return all;
}

}  // namespace modelgen
