#include "tools/floorgen/FloorScenes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace floorgen {

using Json = nlohmann::ordered_json;
using pomra::FloorCell;
using pomra::FloorFile;

namespace {

// Physics layers and tags of the game (game/frame/GameDefine.h).
constexpr int LAYER_WALL = 11;
constexpr int LAYER_OUTSIDE_WALL = 12;
constexpr int LAYER_FLOOR = 15;
// The field round a floor: a slab whose top lies this far below the floor's.
constexpr float FIELD_Y = -0.7f, FIELD_THICKNESS = 0.2f;
// Hidden children a placed splitter brings with it.
constexpr int SPLITTER_CHILDREN = 2;

Json Vec(float x, float y, float z) { return Json::array({x, y, z}); }

Json OverrideValue(const std::string& v) {
  if (v == "true") return true;
  if (v == "false") return false;
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  if (end && *end == 0 && end != v.c_str()) {
    if (v.find_first_of(".eE") == std::string::npos) return static_cast<int64_t>(d);
    return d;
  }
  return v;
}

// The component of a template's root that takes a placement's overrides:
// the one named after the kind, else the first of the root.
std::string OverrideType(const std::string& kind, const std::optional<Json>& tmpl) {
  if (!tmpl || !tmpl->contains("components")) return kind;
  const Json& comps = (*tmpl)["components"];
  for (const Json& c : comps)
    if (c.value("type", "") == kind) return kind;
  for (const Json& c : comps) {
    const std::string t = c.value("type", "");
    if (t.rfind("Enemy", 0) == 0 || t.rfind("Gimmick", 0) == 0) return t;
  }
  return comps.empty() ? kind : comps[0].value("type", kind);
}

// A splitting kind says so in its template: its component lists the
// children it carries ("ChildList", empty there; each placement fills it).
bool IsSplitter(const std::string& type, const std::optional<Json>& tmpl) {
  if (!tmpl || !tmpl->contains("components")) return false;
  for (const Json& c : (*tmpl)["components"])
    if (c.value("type", "") == type && c.contains("ChildList")) return true;
  return false;
}

float TemplateHeight(const std::optional<Json>& tmpl) {
  if (!tmpl || !tmpl->contains("position")) return 0;
  const Json& p = (*tmpl)["position"];
  return p.is_array() && p.size() == 3 && p[1].is_number() ? p[1].get<float>() : 0.0f;
}

Json Box(const std::string& name, float x, float y, float z, float sx, float sy, float sz, int layer,
         const std::string& tag, bool walkable) {
  Json o;
  o["name"] = name;
  if (!tag.empty()) o["tag"] = tag;
  o["layer"] = layer;
  o["position"] = Vec(x, y, z);
  Json comps = Json::array();
  comps.push_back({{"type", "BoxCollider"}, {"size", Vec(sx, sy, sz)}});
  if (walkable) comps.push_back({{"type", "NavMeshSource"}, {"role", "walkable"}, {"size", Vec(sx, sy, sz)}});
  o["components"] = comps;
  return o;
}

// Runs of one cell kind along each row, so colliders come in few long boxes.
template <class Fn>
void ForRuns(const FloorFile& f, FloorCell::Kind kind, Fn&& fn) {
  for (int row = 0; row < f.height; ++row) {
    int col = 0;
    while (col < f.width) {
      if (f.At(col, row).kind != kind) {
        ++col;
        continue;
      }
      int end = col;
      while (end < f.width && f.At(end, row).kind == kind) ++end;
      fn(row, col, end - col);
      col = end;
    }
  }
}

// A wall block's sides that stand against another block ("_FN": far and
// near), the suffix of the block model built without them: nobody sees
// them, and rasterising them cost as much as the walls' faces that show.
std::string HiddenWallSides(const FloorFile& f, int col, int row) {
  auto wall = [&](int c, int r) {
    return c >= 0 && c < f.width && r >= 0 && r < f.height && f.At(c, r).kind == FloorCell::Kind::Wall;
  };
  std::string sides;
  if (wall(col, row - 1)) sides += 'F';  // the first row is the far end
  if (wall(col + 1, row)) sides += 'R';
  if (wall(col, row + 1)) sides += 'N';
  if (wall(col - 1, row)) sides += 'L';
  return sides.empty() ? sides : "_" + sides;
}

// The look of the land around a floor, by its ground.
struct Land {
  Json field;
  std::vector<const char*> props;  // the near ones first; the far rows take the tall ones
};

Land LandOf(const std::string& ground) {
  if (ground == "Sand")
    return {Json::array({0.82, 0.74, 0.52, 1}), {"Models/Stage/RockSand", "Models/Stage/Bush", "Models/Stage/RockLarge"}};
  if (ground == "Stone")
    return {Json::array({0.52, 0.56, 0.5, 1}), {"Models/Stage/RockSmall", "Models/Stage/TreePine", "Models/Stage/RockLarge"}};
  if (ground == "Snow")
    return {Json::array({0.86, 0.9, 0.94, 1}), {"Models/Stage/RockSmall", "Models/Stage/TreeSnow", "Models/Stage/TreePine"}};
  return {Json::array({0.42, 0.66, 0.34, 1}), {"Models/Stage/Bush", "Models/Stage/TreeRound", "Models/Stage/TreePine"}};
}

Json FieldPiece(const std::string& name, const Json& colour, float x0, float x1, float z0, float z1) {
  return {{"name", name},
          {"position", Vec((x0 + x1) * 0.5f, FIELD_Y, (z0 + z1) * 0.5f)},
          {"scale", Vec(x1 - x0, FIELD_THICKNESS, z1 - z0)},
          {"components", Json::array({{{"type", "MeshRenderer"}, {"primitive", "Cube"}, {"color", colour}}})}};
}

// The field under the land, in pieces round the floor: the floor's own tiles
// and walls hide whatever lies below them, and a field drawn there too would
// be shaded over the whole floor for nothing. The camera looks down from in
// front of the floor, so it can see in under the near row (between the
// blocks' bottoms and the field); that row keeps its field, and so does
// every cell round a pond or a pit.
void AddField(const FloorFile& f, const Json& colour, float fieldLeft, float fieldRight, float fieldNear, float fieldFar,
              Json& scenery) {
  const float gridLeft = f.CellX(0) - 0.5f, gridRight = f.CellX(f.width - 1) + 0.5f;
  const float gridFar = f.CellZ(0) + 0.5f;
  const float holeNear = std::min(f.CellZ(f.height - 1) + 0.5f, gridFar);  // past the near row
  // The far piece keeps the name: it is where the view of a clear ends.
  scenery.push_back(FieldPiece("Field", colour, fieldLeft, fieldRight, gridFar, fieldFar));
  scenery.push_back(FieldPiece("FieldNear", colour, fieldLeft, fieldRight, fieldNear, holeNear));
  scenery.push_back(FieldPiece("FieldLeft", colour, fieldLeft, gridLeft, holeNear, gridFar));
  scenery.push_back(FieldPiece("FieldRight", colour, gridRight, fieldRight, holeNear, gridFar));
  // A cell's margin round a pond or a pit: seen at a slant through the water,
  // or past a pit's rim under the blocks beside it, the field runs on there.
  // The camera looks away from itself, so on the near side the banks hide
  // nothing it could see.
  auto under = [&](const char* what, int row, int col, int n) {
    const float x0 = std::max(f.CellX(col) - 1.5f, gridLeft), x1 = std::min(f.CellX(col + n - 1) + 1.5f, gridRight);
    const float z0 = std::max(f.CellZ(row) - 0.5f, holeNear), z1 = std::min(f.CellZ(row) + 1.5f, gridFar);
    if (z0 < z1)
      scenery.push_back(
          FieldPiece(std::string("FieldUnder") + what + "_" + std::to_string(row) + "_" + std::to_string(col), colour,
                     x0, x1, z0, z1));
  };
  ForRuns(f, FloorCell::Kind::Water, [&](int row, int col, int n) { under("Water", row, col, n); });
  ForRuns(f, FloorCell::Kind::Hole, [&](int row, int col, int n) { under("Pit", row, col, n); });
}

// Scenery around the floor: the frame shows a margin of field around the
// walls, and far past the far wall when the camera lifts its view at a
// clear, so the floor stands in a wide land rather than in the void.
Json Scenery(const FloorFile& f, float left, float right, float nearZ, float farZ) {
  const Land land = LandOf(f.ground);
  const float w = right - left;
  Json scenery = Json::array();
  // Deep on the far side: the clear pose looks some thirty metres past her.
  const float fieldNear = nearZ - 20, fieldFar = farZ + 50;
  AddField(f, land.field, -(w + 50) * 0.5f, (w + 50) * 0.5f, fieldNear, fieldFar, scenery);
  const std::vector<const char*>& props = land.props;
  int t = 0;
  auto add = [&](const char* model, float x, float z, float scale) {
    Json o{{"name", "Tree_" + std::to_string(t++)}, {"template", model}, {"position", Vec(x, -0.6f, z)}};
    if (scale != 1.0f) o["scale"] = Vec(scale, scale, scale);
    scenery.push_back(std::move(o));
  };
  for (float z = nearZ - 12; z <= farZ + 1; z += 2.5f) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = side > 0 ? right + 1.5f + static_cast<float>(t % 3) * 0.6f
                               : left - 1.5f - static_cast<float>((t + 1) % 3) * 0.6f;
      add(props[static_cast<size_t>(t % 3)], x, z, 1.0f);
    }
  }
  for (float x = left + 1; x < right; x += 2.0f) {
    if (std::abs(x) < 1.5f) continue;  // the heroine's own column stays clear
    add(props[static_cast<size_t>((t + 1) % 3)], x + static_cast<float>(t % 2) * 0.5f,
        nearZ - 2.5f - static_cast<float>(t % 3) * 2.0f, 1.0f);
  }
  // A wood past the far wall, its rows further apart and its trees taller
  // the further they stand, so a few dozen fill the view to its top edge.
  // The small jitter is a fixed pattern: the same file builds the same land.
  float dz = 2.0f;
  for (int row = 0; dz < 32.0f; ++row) {
    const float scale = 1.0f + 0.22f * static_cast<float>(row);
    const float spacing = 1.7f * scale;
    const float half = w * 0.5f + 2.0f + 0.3f * dz;
    const float z = farZ + dz;
    int i = 0;
    for (float x = -half + (row % 2 == 0 ? 0.0f : spacing * 0.5f); x <= half; x += spacing, ++i) {
      const float jx = static_cast<float>((i * 37 + row * 11) % 7 - 3) * 0.12f * scale;
      const float jz = static_cast<float>((i * 13 + row * 5) % 5 - 2) * 0.18f * scale;
      const size_t kind = row == 0 ? static_cast<size_t>(i % 2) : 1 + static_cast<size_t>((i + row) % 2);
      add(props[kind], x + jx, z + jz, scale);
    }
    dz += 2.2f * (1.0f + 0.18f * static_cast<float>(row));
  }
  return scenery;
}

}  // namespace

Json FloorScene(const FloorFile& f, const TemplateReader& readTemplate) {
  Json enemies = Json::array();
  Json others = Json::array();
  int index = 0;
  for (const pomra::FloorPlacement& p : f.placements) {
    const std::string path = pomra::FloorKindTemplate(p.kind);
    const std::optional<Json> tmpl = readTemplate(path);
    const std::string type = OverrideType(p.kind, tmpl);
    Json c;
    c["type"] = type;
    for (const pomra::FloorOverride& ov : p.overrides) c[ov.key] = OverrideValue(ov.value);
    Json o;
    o["name"] = p.kind + "_" + std::to_string(index++);
    o["template"] = path;
    o["position"] = Vec(f.CellX(p.col), TemplateHeight(tmpl), f.CellZ(p.row));
    Json& list = path.rfind("Prefabs/Enemy/", 0) == 0 ? enemies : others;
    if (!IsSplitter(type, tmpl)) {
      if (!p.overrides.empty()) o["components"] = Json::array({c});
      list.push_back(o);
      continue;
    }
    // A splitter carries two hidden copies of itself, tuned as it is, beside
    // it under the enemy root; they come out when it dies.
    Json children = Json::array();
    std::vector<Json> copies;
    for (int i = 1; i <= SPLITTER_CHILDREN; ++i) {
      Json child;
      child["name"] = o["name"].get<std::string>() + "_child" + std::to_string(i);
      child["active"] = false;
      child["template"] = path;
      child["position"] = Vec(0, 0, 0);
      if (!p.overrides.empty()) child["components"] = Json::array({c});
      children.push_back("#" + child["name"].get<std::string>());
      copies.push_back(child);
    }
    c["ChildList"] = children;
    o["components"] = Json::array({c});
    list.push_back(o);
    for (Json& child : copies) list.push_back(std::move(child));
  }

  Json light;
  light["name"] = "FloorSceneLight";
  light["position"] = Vec(0, 5, 0);
  light["rotation"] = Vec(50, -30, 0);
  light["components"] = Json::array({{{"type", "Light"}, {"lightType", 0}, {"intensity", 0.85}}});

  Json root;
  root["name"] = "StageObject";
  root["components"] = Json::array({{{"type", "StageObject"},
                                     {"_terrainName", f.TerrainName()},
                                     {"_terrain", "#TerrainPlaceholder"},
                                     {"_light", "#FloorSceneLight"},
                                     {"_playerPosition", "#PlayerPosition"},
                                     {"_enemyRoot", "#EnemyRoot"}}});
  root["children"] = Json::array({
      {{"name", "PlayerPosition"}, {"position", Vec(f.CellX(f.startCol), 0, f.CellZ(f.startRow))}},
      {{"name", "EnemyRoot"}, {"children", enemies}},
      {{"name", "Placed"}, {"children", others}},
      {{"name", "TerrainPlaceholder"}},
      light,
  });
  Json scene;
  scene["name"] = f.name;
  scene["objects"] = Json::array({root});
  return scene;
}

Json TerrainScene(const FloorFile& f) {
  Json tiles = Json::array();
  // The near rows first: merged into one mesh, the tiles draw in this order,
  // and each row's top then hides the sides of the rows behind it from the
  // depth test before they are shaded, not after.
  for (int row = f.height - 1; row >= 0; --row) {
    for (int col = 0; col < f.width; ++col) {
      const FloorCell::Kind k = f.At(col, row).kind;
      std::string model;
      float y = 0;
      if (k == FloorCell::Kind::Ground) {
        model = "Models/Stage/Floor" + f.ground + ((row + col) % 2 == 0 ? "01" : "02");
      } else if (k == FloorCell::Kind::Wall) {
        model = "Models/Stage/Wall" + f.walls + HiddenWallSides(f, col, row);
      } else if (k == FloorCell::Kind::Water) {
        model = "Models/Stage/Water";
      } else {
        continue;
      }
      tiles.push_back({{"name", "Tile_" + std::to_string(col) + "_" + std::to_string(row)},
                       {"template", model},
                       {"position", Vec(f.CellX(col), y, f.CellZ(row))}});
    }
  }

  Json colliders = Json::array();
  ForRuns(f, FloorCell::Kind::Ground, [&](int row, int col, int n) {
    const float x = f.CellX(col) + static_cast<float>(n - 1) * 0.5f;
    colliders.push_back(Box("Ground_" + std::to_string(row) + "_" + std::to_string(col), x, -0.5f, f.CellZ(row),
                            static_cast<float>(n), 1, 1, LAYER_FLOOR, "", true));
  });
  ForRuns(f, FloorCell::Kind::Wall, [&](int row, int col, int n) {
    const float x = f.CellX(col) + static_cast<float>(n - 1) * 0.5f;
    colliders.push_back(Box("Wall_" + std::to_string(row) + "_" + std::to_string(col), x, 0.5f, f.CellZ(row),
                            static_cast<float>(n), 1, 1, LAYER_WALL, "Wall", false));
  });
  ForRuns(f, FloorCell::Kind::Water, [&](int row, int col, int n) {
    const float x = f.CellX(col) + static_cast<float>(n - 1) * 0.5f;
    colliders.push_back(Box("Water_" + std::to_string(row) + "_" + std::to_string(col), x, -0.5f, f.CellZ(row),
                            static_cast<float>(n), 1, 1, LAYER_FLOOR, "Water", false));
  });
  // A hole is a dark pit, so it reads as a gap to walk around rather than
  // as a patch of the field showing through.
  ForRuns(f, FloorCell::Kind::Hole, [&](int row, int col, int n) {
    const float x = f.CellX(col) + static_cast<float>(n - 1) * 0.5f;
    tiles.push_back({{"name", "Pit_" + std::to_string(row) + "_" + std::to_string(col)},
                         {"position", Vec(x, -0.45f, f.CellZ(row))},
                         {"scale", Vec(static_cast<float>(n), 0.5f, 1)},
                         {"components", Json::array({{{"type", "MeshRenderer"},
                                                      {"primitive", "Cube"},
                                                      {"color", Json::array({0.1, 0.08, 0.12, 1})}}})}});
  });
  // A ring just outside the grid keeps everything on the floor, whatever
  // the layout's own border.
  const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
  const float left = f.CellX(0) - 1, right = f.CellX(f.width - 1) + 1;
  const float nearZ = f.CellZ(f.height - 1) - 1, farZ = f.CellZ(0) + 1;
  const float midX = (left + right) * 0.5f, midZ = (nearZ + farZ) * 0.5f;
  colliders.push_back(Box("OutsideWall_Left", left, 1.5f, midZ, 1, 3, h + 2, LAYER_OUTSIDE_WALL, "OutsideWall", false));
  colliders.push_back(
      Box("OutsideWall_Right", right, 1.5f, midZ, 1, 3, h + 2, LAYER_OUTSIDE_WALL, "OutsideWall", false));
  colliders.push_back(Box("OutsideWall_Near", midX, 1.5f, nearZ, w + 2, 3, 1, LAYER_OUTSIDE_WALL, "OutsideWall", false));
  colliders.push_back(Box("OutsideWall_Far", midX, 1.5f, farZ, w + 2, 3, 1, LAYER_OUTSIDE_WALL, "OutsideWall", false));

  Json scenery = Scenery(f, left, right, nearZ, farZ);

  Json root;
  root["name"] = "TerrainObject";
  root["components"] = Json::array({{{"type", "TerrainObject"}, {"_goal", "#Goal"}}});
  root["children"] = Json::array({
      // Nothing below these moves: merged into a few meshes, they draw in a handful of calls.
      {{"name", "Tiles"}, {"components", Json::array({{{"type", "StaticBatch"}}})}, {"children", tiles}},
      {{"name", "Colliders"}, {"children", colliders}},
      {{"name", "Scenery"}, {"components", Json::array({{{"type", "StaticBatch"}}})}, {"children", scenery}},
      {{"name", "Goal"}, {"template", "Prefabs/Stage/GoalObject"}, {"position", Vec(f.CellX(f.goalCol), 0, f.CellZ(f.goalRow))}},
  });
  Json scene;
  scene["name"] = f.TerrainName();
  scene["objects"] = Json::array({root});
  return scene;
}

}  // namespace floorgen
