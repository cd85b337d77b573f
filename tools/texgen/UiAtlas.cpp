/*
 * Packs generated images into a few large pages and describes in JSON where each one went.
 * PackAtlas first gives every image a place on horizontal shelves, then creates the pages at the
 * heights those shelves reached, and only then copies pixels. AtlasIndexJson turns the finished
 * atlas into an index of page names and sprite rectangles.
 */
#include "tools/texgen/UiAtlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace texgen {

namespace {
std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}
}  // namespace

Atlas PackAtlas(const std::vector<const GeneratedImage*>& images, int pageWidth, int maxPageHeight, int padding,
                std::string& error) {
  std::vector<const GeneratedImage*> order = images;
  // Tallest first packs shelves tightly; ties by size and path keep every build's pages the same.
  std::sort(order.begin(), order.end(), [](const GeneratedImage* a, const GeneratedImage* b) {
    if (a->image.height() != b->image.height()) return a->image.height() > b->image.height();
    if (a->image.width() != b->image.width()) return a->image.width() > b->image.width();
    return a->path < b->path;
  });
  Atlas atlas;
  std::vector<int> pageHeights;
  int x = 0, y = 0, shelf = 0;
  for (const GeneratedImage* img : order) {
    const int w = img->image.width() + 2 * padding, h = img->image.height() + 2 * padding;
    if (w > pageWidth || h > maxPageHeight) {
      error = img->path + ": " + std::to_string(img->image.width()) + " x " + std::to_string(img->image.height()) +
              " does not fit an atlas page of " + std::to_string(pageWidth) + " x " + std::to_string(maxPageHeight);
      return {};
    }
    // The first page is opened by the first image, so an empty list gives an atlas without pages.
    if (pageHeights.empty()) pageHeights.push_back(0);
    if (x + w > pageWidth) {  // next shelf
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // Tested after the shelf step, since moving down is what can overrun the page. The size check
    // above guarantees that the image fits on a fresh one.
    if (y + h > maxPageHeight) {  // next page
      pageHeights.push_back(0);
      x = y = shelf = 0;
    }
    const int page = static_cast<int>(pageHeights.size()) - 1;
    atlas.sprites.push_back({WithoutExtension(img->path), page, x + padding, y + padding, img->image.width(),
                             img->image.height()});
    x += w;
    shelf = std::max(shelf, h);
    pageHeights.back() = std::max(pageHeights.back(), y + h);
  }
  // Heights are rounded up to a multiple of 4: 130 becomes 133 / 4 * 4 = 132.
  for (int h : pageHeights) atlas.pages.emplace_back(pageWidth, (h + 3) / 4 * 4);
  // Sprite i still belongs to order[i] here, so the copy must come before the sort by path below.
  for (size_t i = 0; i < atlas.sprites.size(); ++i) {
    const AtlasSprite& s = atlas.sprites[i];
    const Canvas& src = order[i]->image;
    Canvas& page = atlas.pages[static_cast<size_t>(s.page)];
    // The sprite, and its edge repeated outwards into the padding.
    for (int py = -padding; py < s.height + padding; ++py)
      for (int px = -padding; px < s.width + padding; ++px)
        page.Set(s.x + px, s.y + py, src.At(std::clamp(px, 0, s.width - 1), std::clamp(py, 0, s.height - 1)));
  }
  std::sort(atlas.sprites.begin(), atlas.sprites.end(),
            [](const AtlasSprite& a, const AtlasSprite& b) { return a.path < b.path; });
  return atlas;
}

std::string AtlasIndexJson(const Atlas& atlas, const std::string& folder) {
  nlohmann::ordered_json index;
  index["pages"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < atlas.pages.size(); ++i) index["pages"].push_back(folder + "/atlas_" + std::to_string(i));
  nlohmann::ordered_json& sprites = index["sprites"] = nlohmann::ordered_json::object();
  // The rectangle is the image itself, without its padding. The ordered JSON keeps the path order
  // set by PackAtlas.
  for (const AtlasSprite& s : atlas.sprites) sprites[s.path] = {s.page, s.x, s.y, s.width, s.height};
  return index.dump(1) + "\n";
}

}  // namespace texgen
