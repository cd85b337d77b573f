#include "engine/anim/internal/JsonFields.h"

#include <fstream>
#include <sstream>

namespace engine::animjson {

bool ReadJsonFile(const std::string& filePath, Json& out, std::string& error) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    error = filePath + ": cannot open file";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    out = Json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    error = filePath + ": invalid JSON: " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine::animjson
