/*
 * Supplies the stage corner tables and the advertising identifier.
 */
#include "game/frame/GameDefine.h"

#include <cstdlib>

namespace pomra {

const std::map<StageSize, engine::Vector3>& GameDefine::STAGE_LEFT_DOWN_POS() {
  // Built on the first call and kept, so the reference stays valid. With the other table, S spans
  // 10 by 11.5 units.
  static const std::map<StageSize, engine::Vector3> m{
      {StageSize::S, {-4.5f, 0, -11}}, {StageSize::M, {-4.5f, 0, -17}}, {StageSize::L, {0, 0, 0}}};
  return m;
}

const std::map<StageSize, engine::Vector3>& GameDefine::STAGE_RIGHT_UP_POS() {
  static const std::map<StageSize, engine::Vector3> m{
      {StageSize::S, {5.5f, 0, 0.5f}}, {StageSize::M, {5.5f, 0, 0}}, {StageSize::L, {0, 0, 0}}};
  return m;
}

std::string GameDefine::ADS_GAME_ID() {
  const char* v = std::getenv("POMRA_ADS_GAME_ID");
  // A std::string must not be built from null, so an unset variable becomes an empty string.
  return v ? v : "";
}

}  // namespace pomra
