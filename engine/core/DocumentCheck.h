#pragma once
// Builds a template or scene document the way the game would, every
// component's settings read strictly, but without bringing anything to life:
// the objects stay switched off and are removed at once. For asset checks,
// which must not run the game's own code on the way.

#include <string>
#include <vector>

namespace engine {

// Problems, each "<source>: <path>: <what>" (scene paths read "objects[i]...").
std::vector<std::string> CheckTemplateBuilds(const std::string& text, const std::string& source);
std::vector<std::string> CheckSceneBuilds(const std::string& text, const std::string& source);

}  // namespace engine
