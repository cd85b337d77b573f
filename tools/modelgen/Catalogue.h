#pragma once
// Every model the game loads, built procedurally and deterministically.

#include <array>
#include <string>
#include <vector>

#include "engine/model/ModelData.h"

namespace modelgen {

struct GeneratedModel {
  std::string path;  // relative to the output root, with extension, e.g. "Models/Player/Body/body0000.glb"
  engine::ModelData model;
};

// The face's blend shapes, in blend-shape index order.
inline constexpr std::array<const char*, 26> kFaceShapeKeys = {
    "EYE_blk",  "EYE_sml", "BLW_sml", "MTH_sml", "EYE_ang", "BLW_ang", "MTH_ang", "EYE_sad", "BLW_sad",
    "EYE_cnf",  "EYE_rlx", "BLW_rlx", "EYE_sup", "BLW_sup", "EYE_sco", "EYE_dmg", "MTH_str", "MTH_sml2",
    "MTH_drop", "MTH_a",   "MTH_i",   "MTH_u",   "MTH_e",   "MTH_0",   "MTH_L",   "MTH_R"};
inline constexpr const char* kFaceMeshName = "quon_face";

// Dress styles repeat every kDressSets ids; ids 1..kDressIds exist for hair, top and bottom.
inline constexpr int kDressSets = 4;
inline constexpr int kDressIds = 8;

// "Models/Player/<Part>/<part><id as 4 digits>.glb"
std::string PlayerPartPath(const std::string& part, int id);

engine::ModelData BuildBody(int id);
engine::MeshData BuildFace();
engine::ModelData BuildHair(int id);
engine::ModelData BuildTop(int id);
engine::ModelData BuildBottom(int id);
engine::ModelData BuildGun(int id);

std::vector<GeneratedModel> BuildPlayerModels();
std::vector<GeneratedModel> BuildEnemyModels();
std::vector<GeneratedModel> BuildBulletModels();
std::vector<GeneratedModel> BuildStageModels();

std::vector<GeneratedModel> BuildAllModels();

}  // namespace modelgen
