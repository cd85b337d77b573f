#pragma once
// Every texture the game loads, painted procedurally and deterministically.

#include <string>
#include <vector>

#include "tools/texgen/Canvas.h"

namespace texgen {

struct GeneratedImage {
  std::string path;  // relative to the output root, with extension
  Canvas image;
};

// Numeric values of the skills that exist (gaps in the enumeration are absent), plus -1 for the
// experience prize of the roulette.
const std::vector<int>& SkillIconIds();
std::string SkillIconPath(int skill);  // "SkillIcon/skill_icon_<n>.png"
Canvas SkillIcon(int skill);
// The face of an icon's tile (inside its rim) and the glyph as painted on it,
// grown by the outline width when drawn.
Sdf SkillIconFace();
Sdf SkillIconGlyph(int skill);
float SkillIconOutline();
std::vector<GeneratedImage> BuildSkillIcons();

// One picture per name (the story table's `image` column), plus generic pictures.
std::vector<GeneratedImage> BuildStoryImages(const std::vector<std::string>& names);
// Reads the image names from the story table; an error names the file and the field.
std::vector<std::string> ReadStoryImageNames(const std::string& tablePath, std::string& error);

std::vector<GeneratedImage> BuildUiTextures();

// The chapter pictures of the home screen, "StageImage/stg000" .. stg<kStageImageChapters>.
inline constexpr int kStageImageChapters = 9;
std::vector<GeneratedImage> BuildStageImages();

}  // namespace texgen
