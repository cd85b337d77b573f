/*
 * Loads the file's bytes into a string and passes it to ParseJson with the path as source name; a
 * file that won't open fails before parsing.
 */
#include "engine/anim/internal/JsonFields.h"

#include <fstream>
#include <sstream>

#include "engine/core/internal/JsonParse.h"

namespace engine::animjson {

bool ReadJsonFile(const std::string& filePath, Json& out, std::string& error) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    error = filePath + ": cannot open file";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), filePath, out, error);
}

}  // namespace engine::animjson
