#pragma once
// The designer's text form of a floor: an ASCII layout of ground, walls,
// water and holes, and the enemies, gimmicks and hazards placed on it with
// their tuning overrides. The build turns each file into the floor scene and
// its terrain scene; the asset check reads the same files, so a mistake is
// reported at its line and column either way. The format is described in
// the README.

#include <functional>
#include <string>
#include <vector>

namespace pomra {

struct FloorCell {
  enum class Kind { Ground, Wall, Water, Hole };
  Kind kind = Kind::Hole;
};

struct FloorOverride {
  std::string key;
  std::string value;  // as written: a number, true/false, or a word
  int line = 0;
  int column = 0;
};

// One thing placed on the floor.
struct FloorPlacement {
  char symbol = 0;   // its letter in the layout (0 for an "at" line)
  std::string kind;  // template name, e.g. "EnemySoldier"
  int col = 0;       // grid column and row (row 0 is the far edge)
  int row = 0;
  std::vector<FloorOverride> overrides;
  int line = 0;
  int column = 0;
};

struct FloorFile {
  std::string source;  // file name, for messages
  std::string name;    // floor scene name, "stgCCC_AAA_SSS"
  std::string ground = "Grass";
  std::string walls = "Stone";
  std::string light = "";  // floor light colour word, optional
  int width = 0;
  int height = 0;
  std::vector<FloorCell> cells;  // row-major, width × height
  int startCol = -1, startRow = -1;
  int goalCol = -1, goalRow = -1;
  std::vector<FloorPlacement> placements;

  const FloorCell& At(int col, int row) const { return cells[static_cast<size_t>(row * width + col)]; }
  bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < width && row < height; }
  // World position of a cell's centre: x across, z away from the camera,
  // the grid centred on x = 0 with the near edge at z = 0.
  float CellX(int col) const { return static_cast<float>(col) - static_cast<float>(width - 1) * 0.5f; }
  float CellZ(int row) const { return static_cast<float>(height - 1 - row); }
  // The terrain scene that goes with the floor.
  std::string TerrainName() const;
};

// "file:line:column: message"
struct FloorError {
  std::string text;
};

// Answers whether a placed kind names an existing template; the build and
// the checker each know where templates live.
using FloorKindExists = std::function<bool(const std::string& kind)>;

// Parses one floor file. On failure returns false with every error found.
bool ParseFloorFile(const std::string& text, const std::string& source, const FloorKindExists& kindExists,
                    FloorFile& out, std::vector<FloorError>& errors);

// Where a kind's template lives: "Prefabs/Enemy/<kind>" for enemies,
// "Prefabs/Gimmick/<kind>" for gimmicks, "Prefabs/Stage/<kind>" for the
// floor hazards (AccelFloor, SwampFloor, DamageFloor, MovingWall).
std::string FloorKindTemplate(const std::string& kind);

}  // namespace pomra
