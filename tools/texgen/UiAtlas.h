#pragma once
// UI sprites drawn together (gauges, buttons, frames, icons) packed into atlas
// pages, so the UI draws a screen of them from one texture in one draw. Each
// sprite keeps its own pixels exactly and is ringed by copies of its edge
// pixels, so filtering at its border sees what clamping a texture of its own
// would have shown. The standalone pictures are still written beside them.

#include <string>
#include <vector>

#include "tools/texgen/Catalogue.h"

namespace texgen {

struct AtlasSprite {
  std::string path;  // resource path without extension ("Textures/UI/gauge_bg")
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the page, y down from its top
};

struct Atlas {
  std::vector<Canvas> pages;
  std::vector<AtlasSprite> sprites;
};

// Shelves of sprites, tallest first, in pages `pageWidth` wide and at most
// `maxPageHeight` tall (each cut to the height it uses). Empty `error` on success.
Atlas PackAtlas(const std::vector<const GeneratedImage*>& images, int pageWidth, int maxPageHeight, int padding,
                std::string& error);

// The index the game reads beside the pages:
// {"pages": ["<folder>/atlas_0", ...], "sprites": {"<path>": [page, x, y, width, height], ...}}
std::string AtlasIndexJson(const Atlas& atlas, const std::string& folder);

}  // namespace texgen
