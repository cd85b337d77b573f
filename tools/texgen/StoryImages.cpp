// Story pictures: a sky world of floating islands in one of a few moods,
// with the heroine somewhere in it. The picture is chosen by the image name
// (story id and page), so a story's pages share a mood and differ in layout.

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/texgen/Catalogue.h"

namespace texgen {
namespace {

// The sun, the moon and the ranges for the layout are given in pixels for this size.
constexpr int kW = 256, kH = 160;

// 32-bit FNV-1a; the multiplication wraps by design. Unlike std::hash, its result does not depend
// on the standard library, and the unsigned char keeps bytes above 127 from being sign-extended on
// some platforms.
uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A tiny deterministic sequence for layout choices.
struct Seq {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, as the low bits of such a generator repeat quickly. A float holds
    // 24 bits exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

struct Mood {
  uint32_t skyTop, skyBottom, island, rock, light;
  bool night;
};
constexpr Mood kMoods[] = {
    {0x6FC3FF, 0xD8F4FF, 0x7ED957, 0xA8845A, 0xFFF4A0, false},  // day
    {0xFF8A5A, 0xFFE0A0, 0xA8C85A, 0x8A5A4A, 0xFFD23F, false},  // sunset
    {0x1A1A4A, 0x4A3A8A, 0x5A8A6A, 0x4A3A5A, 0xB8E8FF, true},   // night
    {0xB8A9F0, 0xFFE0F0, 0xF0A8C8, 0x8A6A9A, 0xFFFFFF, false},  // dream
};

// `at` is the middle of the grass slab and `w` half its width. The rock goes first so that the
// slab hides its flat top edge; with w = 40 its lowest point hangs 36 px below `at`.
void Island(Canvas& c, Vector2 at, float w, const Mood& m) {
  c.Fill(
      Polygon(
          {{at.x - w, at.y}, {at.x + w, at.y}, {at.x + w * 0.2f, at.y + w * 0.9f}, {at.x - w * 0.1f, at.y + w * 0.7f}}),
      Hex(m.rock));
  c.Fill(RoundRect({at.x, at.y}, {w, w * 0.16f}, w * 0.14f), Hex(m.island));
  c.Fill(Circle({at.x - w * 0.4f, at.y - w * 0.3f}, w * 0.22f), Color::Lerp(Hex(m.island), Hex(0x205A20), 0.3f));
  c.Fill(RoundRect({at.x - w * 0.4f, at.y - w * 0.1f}, {w * 0.04f, w * 0.12f}, 1), Hex(0x8A5A3C));
}

void Slime(Canvas& c, Vector2 base, uint32_t colour) {
  // The rectangle ends at base.y + 2, the height of the circle's centre, so what remains is the
  // upper half: a dome 28 px wide and 14 px high with a flat bottom.
  const Sdf body = Intersect(Circle({base.x, base.y + 2}, 14), RoundRect({base.x, base.y - 8}, {16, 10}, 2));
  c.Outline(body, 2, Hex(0x1A3A1A));
  c.Fill(body, Hex(colour));
  for (float s : {-1.0f, 1.0f}) {
    c.Fill(Circle({base.x + s * 5, base.y - 8}, 3), Color::white());
    c.Fill(Circle({base.x + s * 5, base.y - 7.5f}, 1.6f), Hex(0x202020));
  }
}

void Heroine(Canvas& c, Vector2 feet, float h) {
  const Color skin = Hex(0xFFE4D2), hair = Hex(0xFF8DB9), dress = Hex(0x2B3A78);
  c.Outline(
      Union({Circle({feet.x, feet.y - h * 0.72f}, h * 0.24f), Polygon({{feet.x - h * 0.2f, feet.y - h * 0.12f},
                                                                       {feet.x + h * 0.2f, feet.y - h * 0.12f},
                                                                       {feet.x + h * 0.1f, feet.y - h * 0.48f},
                                                                       {feet.x - h * 0.1f, feet.y - h * 0.48f}})}),
      2, Hex(0x2A1A2A));
  c.Fill(Polygon({{feet.x - h * 0.2f, feet.y - h * 0.12f},
                  {feet.x + h * 0.2f, feet.y - h * 0.12f},
                  {feet.x + h * 0.1f, feet.y - h * 0.48f},
                  {feet.x - h * 0.1f, feet.y - h * 0.48f}}),
         dress);
  c.Fill(Segment({feet.x - h * 0.06f, feet.y - h * 0.12f}, {feet.x - h * 0.06f, feet.y}, h * 0.035f), skin);
  c.Fill(Segment({feet.x + h * 0.06f, feet.y - h * 0.12f}, {feet.x + h * 0.06f, feet.y}, h * 0.035f), skin);
  // The face goes over the hair. Both circles end 0.48 h above the feet, but the hair reaches 0.96
  // h and the face 0.84 h, which leaves a fringe of 0.12 h. The eyes must come after the face.
  c.Fill(Circle({feet.x, feet.y - h * 0.72f}, h * 0.24f), hair);
  c.Fill(Circle({feet.x, feet.y - h * 0.66f}, h * 0.18f), skin);
  c.Fill(Circle({feet.x - h * 0.27f, feet.y - h * 0.62f}, h * 0.1f), hair);
  c.Fill(Circle({feet.x + h * 0.27f, feet.y - h * 0.62f}, h * 0.1f), hair);
  for (float s : {-1.0f, 1.0f}) c.Fill(Circle({feet.x + s * h * 0.07f, feet.y - h * 0.66f}, h * 0.03f), Hex(0x3B2457));
}

Canvas Picture(const std::string& name) {
  // "story_<id>_<page>": the id picks the mood, the page the layout.
  const size_t a = name.find('_'), b = name.rfind('_');
  // "story_12_3" gives "12". With fewer than two underscores the whole name is used, so "stg001"
  // and "stg002" choose their moods independently, while the three generic pictures share the one
  // for "generic".
  const std::string story = (a != std::string::npos && b > a) ? name.substr(a + 1, b - a - 1) : name;
  const Mood& m = kMoods[Hash(story) % 4];
  // Everything below draws from this one sequence, so adding, removing or moving a draw changes
  // the rest of the layout in existing pictures.
  Seq seq{Hash(name)};
  Canvas c(kW, kH);
  c.Fill(RoundRect({kW / 2.0f, kH / 2.0f}, {kW / 2.0f, kH / 2.0f}, 0),
         VerticalGradient(0, Hex(m.skyTop), kH, Hex(m.skyBottom)));
  if (m.night) {
    for (int i = 0; i < 30; ++i)
      c.Fill(Polygon(StarPoints({seq.Range(0, kW), seq.Range(0, kH * 0.6f)}, 4, seq.Range(1.5f, 3.5f), 0.8f)),
             Hex(0xFFF8D0));
    // The smaller circle, shifted up and to the right, bites a crescent out of the moon.
    c.Fill(Subtract(Circle({200, 34}, 18), Circle({208, 28}, 16)), Hex(0xFFF4A0));
  } else {
    c.Shadow(Circle({210, 32}, 22), 10, Color(1, 1, 0.8f, 0.6f));
    c.Fill(Circle({210, 32}, 16), Hex(0xFFF8D0));
  }
  for (int i = 0; i < 3; ++i) {
    const Vector2 p{seq.Range(10, kW - 10), seq.Range(20, 70)};
    const float s = seq.Range(10, 18);
    // One union and one fill, because separate translucent circles would show brighter patches
    // where they overlap. The side puffs sit 3 and 4 px lower than the middle one.
    c.Fill(Union({Circle(p, s), Circle(p + Vector2(s, 3), s * 0.8f), Circle(p - Vector2(s, -4), s * 0.7f)}),
           Color(1, 1, 1, m.night ? 0.25f : 0.85f));
  }
  // The road of light between islands.
  const float roadY = seq.Range(90, 110);
  c.Fill(Segment({0, roadY + 20}, {kW, roadY - 10}, 3), Color::Lerp(Hex(m.light), Color::white(), 0.3f) * 1.0f);
  c.Shadow(Segment({0, roadY + 20}, {kW, roadY - 10}, 3), 6,
           Color(Hex(m.light).r, Hex(m.light).g, Hex(m.light).b, 0.5f));
  Island(c, {seq.Range(30, 70), seq.Range(100, 125)}, seq.Range(26, 36), m);
  const Vector2 right{seq.Range(180, 230), seq.Range(105, 130)};
  Island(c, right, seq.Range(22, 34), m);
  // The colour is drawn only if there is a slime, so its presence also shifts the values used for
  // the heroine's place.
  if (seq.Next() < 0.5f) Slime(c, {right.x + 4, right.y - 3}, seq.Next() < 0.5f ? 0x7ED957 : 0x57B8F0);
  const Vector2 hero{seq.Range(90, 160), seq.Range(128, 140)};
  // Painted last to stand in front. The slab's top is 0.16 * 40 = 6.4 px above its middle and the
  // feet are 5 px above it, so they sink slightly into the grass.
  Island(c, {hero.x, hero.y + 4}, 40, m);
  Heroine(c, {hero.x, hero.y - 1}, 44);
  return c;
}

}  // namespace

// On failure the list is empty and `error` is set. On success `error` is left untouched, so pass
// it in empty and test it rather than the list, which is also empty for a table without rows.
std::vector<std::string> ReadStoryImageNames(const std::string& tablePath, std::string& error) {
  std::ifstream in(tablePath);
  if (!in) {
    error = tablePath + ": cannot open the file";
    return {};
  }
  // The last argument turns exceptions off; a syntax error yields a discarded value instead,
  // tested next.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = tablePath + ": not valid JSON";
    return {};
  }
  if (!doc.contains("rows") || !doc["rows"].is_array()) {
    error = tablePath + ": rows: missing or not an array";
    return {};
  }
  // The set drops names shared by several rows and returns the rest sorted.
  std::set<std::string> names;
  for (size_t i = 0; i < doc["rows"].size(); ++i) {
    const auto& row = doc["rows"][i];
    if (!row.contains("image") || !row["image"].is_string()) {
      error = tablePath + ": rows[" + std::to_string(i) + "].image: missing or not a string";
      return {};
    }
    names.insert(row["image"].get<std::string>());
  }
  return {names.begin(), names.end()};
}

std::vector<GeneratedImage> BuildStoryImages(const std::vector<std::string>& names) {
  std::vector<GeneratedImage> out;
  std::set<std::string> all(names.begin(), names.end());
  // Stand-ins for stories added later without pictures of their own.
  for (const char* generic : {"story_generic_01", "story_generic_02", "story_generic_03"}) all.insert(generic);
  for (const std::string& n : all) out.push_back({"Story/Images/" + n + ".png", Picture(n)});
  return out;
}

std::vector<GeneratedImage> BuildStageImages() {
  // The home screen's chapter pictures ("StageImage/stg001"), painted like the
  // story pictures so the two screens share one world.
  std::vector<GeneratedImage> out;
  char name[32];
  // The bound is inclusive: chapters 0 to 9 make ten pictures.
  for (int chapter = 0; chapter <= kStageImageChapters; ++chapter) {
    std::snprintf(name, sizeof name, "stg%03d", chapter);
    out.push_back({std::string("StageImage/") + name + ".png", Picture(name)});
  }
  return out;
}

}  // namespace texgen
