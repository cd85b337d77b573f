#pragma once
// The terrain floorgen builds for a floor written as floor-file text (every
// kind known), for tests that look at what a floor's ground and walls are
// made of.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/stage/FloorFile.h"
#include "tools/floorgen/FloorScenes.h"

namespace pomra::testing {

// The children of the terrain's group named `group` ("Tiles", "Scenery"), or
// none, with a failure, when the text does not parse.
inline nlohmann::ordered_json TerrainGroup(const char* floorText, const char* group) {
  FloorFile floor;
  std::vector<FloorError> errors;
  if (!ParseFloorFile(floorText, "test.floor", [](const std::string&) { return true; }, floor, errors)) {
    ADD_FAILURE() << "the floor text does not parse: " << (errors.empty() ? "" : errors[0].text);
    return nlohmann::ordered_json::array();
  }
  const nlohmann::ordered_json terrain = floorgen::TerrainScene(floor);
  for (const auto& child : terrain["objects"][0]["children"])
    if (child["name"] == group) return child["children"];
  return nlohmann::ordered_json::array();
}

}  // namespace pomra::testing
