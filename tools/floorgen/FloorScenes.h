#pragma once
// Turns a parsed floor file into its two scene documents.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "game/stage/FloorFile.h"

namespace floorgen {

// Reads a template document by resource path ("Prefabs/Enemy/EnemySoldier"),
// or nothing when there is none.
using TemplateReader = std::function<std::optional<nlohmann::ordered_json>(const std::string& path)>;

nlohmann::ordered_json FloorScene(const pomra::FloorFile& f, const TemplateReader& readTemplate);
nlohmann::ordered_json TerrainScene(const pomra::FloorFile& f);

}  // namespace floorgen
