/*
 * Turns the text of a floor file into a FloorFile and lists what is wrong with it, each error with
 * its line and column. Parser reads line by line: most lines fill the result directly, while
 * letters in the layout and their placement lines are only collected. Finish() joins the two at
 * the end, so either may come first in the file. An error does not stop the reading, so the result
 * counts only when ParseFloorFile() returns true.
 */
#include "game/stage/FloorFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace pomra {

namespace {

// Kinds listed here get their template from Prefabs/Stage; see FloorKindTemplate().
constexpr const char* HAZARDS[] = {"AccelFloor", "SwampFloor", "DamageFloor", "MovingWall"};

struct Word {
  std::string text;
  int column = 0;  // 1-based
};

// A '#' starts a comment only at the start of a word, so "x=1#2" stays whole. In "  at 3" the
// words get columns 3 and 6.
std::vector<Word> SplitWords(const std::string& line) {
  std::vector<Word> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;  // the rest is a comment
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    out.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
  }
  return out;
}

// Takes an optional '-' and digits, nothing else; out is written only on success.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Stopping above 100000 while still reading digits keeps v from overflowing on long input.
    if (v > 100000) return false;
  }
  out = static_cast<int>(s[0] == '-' ? -v : v);
  return true;
}

// The scene writer stores an override that reads as a number as a 64-bit
// integer (no '.', 'e' or 'E') or else as a double; such text must fit, or
// the floor scene would carry an infinity (written as null) or a wrapped
// integer. Words are not numbers and always fit.
bool OverrideNumberFits(const std::string& value) {
  char* end = nullptr;
  const double d = std::strtod(value.c_str(), &end);
  // Text that is not a number from start to end, such as "3px", counts as a word.
  if (end == value.c_str() || *end != 0) return true;
  // Rejects "1e999", which overflows to infinity, and also "inf" and "nan", which strtod reads as
  // numbers.
  if (!std::isfinite(d)) return false;
  // Whole numbers run from -2^63 up to but not including 2^63, so 9223372036854775808 is refused.
  if (value.find_first_of(".eE") == std::string::npos) return d >= -0x1p63 && d < 0x1p63;
  return true;
}

class Parser {
 public:
  Parser(const std::string& source, const FloorKindExists& kindExists, FloorFile& out,
         std::vector<FloorError>& errors)
      : _source(source), _kindExists(kindExists), _out(out), _errors(errors) {}

  void Run(const std::string& text) {
    _out = FloorFile{};
    _out.source = _source;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      // Files with CRLF line ends would otherwise carry the '\r' into the last word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Line(line, lineNo);
    }
    Finish(lineNo);
  }

 private:
  // Builds "source:line:column: message"; two ints of any size fit in pos.
  void Error(int line, int column, const std::string& message) {
    char pos[32];
    std::snprintf(pos, sizeof pos, ":%d:%d: ", line, column);
    _errors.push_back({_source + pos + message});
  }

  void Line(const std::string& line, int lineNo) {
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return;
    // Layout rows must be caught before SplitWords(), which would take a wall '#' for a comment
    // and drop the spaces that mean holes.
    if (line[first] == '|') {
      LayoutRow(line, first, lineNo);
      return;
    }
    std::vector<Word> w = SplitWords(line);
    if (w.empty()) return;
    const std::string& key = w[0].text;
    if (key == "floor") {
      int c = 0, a = 0, s = 0;
      if (w.size() != 4 || !ParseInt(w[1].text, c) || !ParseInt(w[2].text, a) || !ParseInt(w[3].text, s) || c < 0 ||
          a < 1 || s < 1) {
        Error(lineNo, w[0].column, "expected 'floor CHAPTER AREA STAGE' with chapter >= 0, area and stage >= 1");
        return;
      }
      char name[40];
      // "floor 1 2 3" gives stg001_002_003. CheckFloorFiles() compares this name with
      // StageLoader::SceneName(), so the two formats must agree.
      std::snprintf(name, sizeof name, "stg%03d_%03d_%03d", c, a, s);
      _out.name = name;
      _floorLine = lineNo;
    } else if (key == "ground" || key == "walls" || key == "light") {
      if (w.size() != 2) {
        Error(lineNo, w[0].column, "expected '" + key + " NAME'");
        return;
      }
      (key == "ground" ? _out.ground : key == "walls" ? _out.walls : _out.light) = w[1].text;
    } else if (key == "size") {
      // A second size would leave the start, goal and placements read so far
      // outside a smaller grid.
      if (_sizeLine != 0) {
        Error(lineNo, w[0].column, "a second 'size' line (the first is line " + std::to_string(_sizeLine) + ")");
        return;
      }
      int width = 0, height = 0;
      if (w.size() != 3 || !ParseInt(w[1].text, width) || !ParseInt(w[2].text, height) || width < 3 || height < 3 ||
          width > 64 || height > 64) {
        Error(lineNo, w[0].column, "expected 'size WIDTH HEIGHT', each 3 to 64");
        return;
      }
      // Set only for a valid size, so a correct line may still follow a faulty one.
      _sizeLine = lineNo;
      _out.width = width;
      _out.height = height;
      _out.cells.assign(static_cast<size_t>(width * height), FloorCell{});
    } else if (key == "layout" || key == "place") {
      // These two are headings only: rows and placements are recognised by their own form, and no
      // state changes here.
      if (w.size() != 1) Error(lineNo, w[1].column, "nothing may follow '" + key + "'");
    } else if (key == "at") {
      AtLine(w, lineNo);
    } else if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
      LegendLine(w, lineNo);
    } else {
      Error(lineNo, w[0].column, "unknown line '" + key + "' (expected floor, ground, walls, light, size, layout, "
                                 "a layout row '|...|', a placement 'x Kind' or 'at COL ROW Kind')");
    }
  }

  void LayoutRow(const std::string& line, size_t bar, int lineNo) {
    if (_out.width == 0) {
      Error(lineNo, static_cast<int>(bar) + 1, "a layout row before 'size WIDTH HEIGHT'");
      return;
    }
    // Counted before the row is checked, so a faulty row still takes its place and the rows after
    // it keep their numbers.
    const int row = _rows++;
    size_t close = line.find('|', bar + 1);
    if (close == std::string::npos) {
      Error(lineNo, static_cast<int>(line.size()) + 1, "layout row without its closing '|'");
      return;
    }
    const std::string cells = line.substr(bar + 1, close - bar - 1);
    if (row >= _out.height) {
      Error(lineNo, static_cast<int>(bar) + 1,
            "row " + std::to_string(row + 1) + " is outside the grid (size gives " + std::to_string(_out.height) +
                " rows)");
      return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      const int col = static_cast<int>(i);
      // Columns count from 1 and the bar takes one: with the bar at index 0, the first cell is
      // column 2.
      const int column = static_cast<int>(bar + 2 + i);
      const char ch = cells[i];
      if (col >= _out.width) {
        // Spaces beyond the width are allowed; the first other character there ends the row with
        // an error.
        if (ch != ' ') {
          Error(lineNo, column,
                std::string("'") + ch + "' is outside the grid (size gives " + std::to_string(_out.width) +
                    " columns)");
          return;
        }
        continue;
      }
      // Cells are stored row by row: at width 10, row 2 and column 3 (both from 0) are cell 23.
      // Cells a short row does not reach keep their default.
      FloorCell& cell = _out.cells[static_cast<size_t>(row * _out.width + col)];
      switch (ch) {
        case '.': cell.kind = FloorCell::Kind::Ground; break;
        case '#': cell.kind = FloorCell::Kind::Wall; break;
        case '~': cell.kind = FloorCell::Kind::Water; break;
        case ' ': cell.kind = FloorCell::Kind::Hole; break;
        case 'P':
        case 'G': {
          cell.kind = FloorCell::Kind::Ground;
          int& c = ch == 'P' ? _out.startCol : _out.goalCol;
          int& r = ch == 'P' ? _out.startRow : _out.goalRow;
          // A negative column means not set yet. A second mark is reported and the first one
          // stays.
          if (c >= 0) {
            Error(lineNo, column, std::string("a second '") + ch + "' (" + (ch == 'P' ? "start point" : "goal") +
                                      "); the first is at column " + std::to_string(c + 1) + ", row " +
                                      std::to_string(r + 1));
          } else {
            c = col;
            r = row;
          }
          break;
        }
        default:
          if (ch >= 'a' && ch <= 'z') {
            cell.kind = FloorCell::Kind::Ground;
            // The placement line may come later, so the cell is kept with its text position for
            // Finish().
            _symbolCells.push_back({ch, col, row, lineNo, column});
          } else {
            Error(lineNo, column,
                  std::string("unknown cell '") + ch +
                      "' (expected . ground, # wall, ~ water, space hole, P start, G goal, a-z a placement)");
          }
      }
    }
    _rowLines.push_back(lineNo);
  }

  // Shared by both placement forms: the kind is word 1 in "x Kind" and word 3 in "at COL ROW
  // Kind". After a bad kind or override it reads on, so one pass reports every fault of the line.
  bool ReadPlacement(const std::vector<Word>& w, size_t kindAt, int lineNo, FloorPlacement& p) {
    if (w.size() <= kindAt) {
      Error(lineNo, w.back().column + static_cast<int>(w.back().text.size()), "a placement needs a kind");
      return false;
    }
    p.kind = w[kindAt].text;
    p.line = lineNo;
    p.column = w[kindAt].column;
    bool ok = true;
    if (!_kindExists || !_kindExists(p.kind)) {
      Error(lineNo, w[kindAt].column, "unknown kind '" + p.kind + "' (no template " + FloorKindTemplate(p.kind) + ")");
      ok = false;
    }
    for (size_t i = kindAt + 1; i < w.size(); ++i) {
      const std::string& t = w[i].text;
      // Only the first '=' separates: "a=b=c" gives key "a" and value "b=c". An empty key or value
      // is an error.
      size_t eq = t.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == t.size()) {
        Error(lineNo, w[i].column, "expected a tuning override KEY=VALUE, got '" + t + "'");
        ok = false;
        continue;
      }
      const std::string value = t.substr(eq + 1);
      if (!OverrideNumberFits(value)) {
        Error(lineNo, w[i].column + static_cast<int>(eq) + 1,
              "'" + value + "' for " + t.substr(0, eq) +
                  " is out of range (a number must be finite, a whole number within 64 bits)");
        ok = false;
        continue;
      }
      p.overrides.push_back({t.substr(0, eq), value, lineNo, w[i].column});
    }
    return ok;
  }

  void LegendLine(const std::vector<Word>& w, int lineNo) {
    FloorPlacement p;
    p.symbol = w[0].text[0];
    if (_legend.count(p.symbol)) {
      Error(lineNo, w[0].column, std::string("placement '") + p.symbol + "' is defined twice");
      return;
    }
    if (ReadPlacement(w, 1, lineNo, p)) _legend[p.symbol] = p;
    // Recorded even when the placement was faulty, so Finish() does not also report its letter as
    // having no placement line.
    _legendSeen[p.symbol] = lineNo;
  }

  void AtLine(const std::vector<Word>& w, int lineNo) {
    FloorPlacement p;
    if (w.size() < 3 || !ParseInt(w[1].text, p.col) || !ParseInt(w[2].text, p.row)) {
      Error(lineNo, w[0].column, "expected 'at COLUMN ROW Kind [KEY=VALUE ...]' (columns and rows from 1)");
      return;
    }
    // The file counts columns and rows from 1, the grid from 0: "at 1 1" is cell (0, 0).
    p.col -= 1;
    p.row -= 1;
    if (!_out.Inside(p.col, p.row)) {
      Error(lineNo, w[1].column,
            "(" + w[1].text + ", " + w[2].text + ") is outside the grid (size " + std::to_string(_out.width) + " x " +
                std::to_string(_out.height) + ")");
      return;
    }
    if (ReadPlacement(w, 3, lineNo, p)) _out.placements.push_back(p);
  }

  void Finish(int lastLine) {
    if (_out.name.empty()) Error(1, 1, "no 'floor CHAPTER AREA STAGE' line");
    if (_out.width == 0) {
      Error(1, 1, "no 'size WIDTH HEIGHT' line");
      // Without a grid the checks below would only add errors that follow from this one.
      return;
    }
    if (_rows < _out.height)
      Error(lastLine, 1,
            "the layout has " + std::to_string(_rows) + " rows; size gives " + std::to_string(_out.height));
    if (_out.startCol < 0) Error(lastLine, 1, "the layout has no start point 'P'");
    if (_out.goalCol < 0) Error(lastLine, 1, "the layout has no goal 'G'");
    for (const SymbolCell& s : _symbolCells) {
      auto it = _legend.find(s.symbol);
      if (it == _legend.end()) {
        if (!_legendSeen.count(s.symbol))
          Error(s.line, s.column, std::string("'") + s.symbol + "' has no placement line ('" + s.symbol + " Kind')");
        continue;
      }
      // One placement line serves each cell with its letter: three 'a' cells give three placements
      // with the same kind and overrides. They come after all 'at' placements in the list.
      FloorPlacement p = it->second;
      p.col = s.col;
      p.row = s.row;
      _out.placements.push_back(p);
      _used[s.symbol] = true;
    }
    // Placements that failed to read already have an error, so only good ones are reported as
    // unused.
    for (auto& [symbol, line] : _legendSeen)
      if (!_used.count(symbol) && _legend.count(symbol))
        Error(line, 1, std::string("placement '") + symbol + "' is not in the layout");
  }

  // Holds the grid position, from 0, and the text position, from 1, for errors found only at the
  // end.
  struct SymbolCell {
    char symbol;
    int col, row, line, column;
  };

  std::string _source;
  // This and the two references below belong to the caller, so a Parser must not outlive the call
  // that made it.
  const FloorKindExists& _kindExists;
  FloorFile& _out;
  std::vector<FloorError>& _errors;
  int _rows = 0;
  int _floorLine = 0;
  int _sizeLine = 0;
  std::vector<int> _rowLines;
  std::vector<SymbolCell> _symbolCells;
  std::map<char, FloorPlacement> _legend;
  std::map<char, int> _legendSeen;
  std::map<char, bool> _used;
};

}  // namespace

std::string FloorFile::TerrainName() const { return name + "_terrain"; }

// The listed hazards come first, then names starting with "Gimmick"; any other name is taken for
// an enemy. A misspelt kind therefore gets an enemy path, and the kind check finds no template
// there.
std::string FloorKindTemplate(const std::string& kind) {
  for (const char* h : HAZARDS)
    if (kind == h) return "Prefabs/Stage/" + kind;
  if (kind.rfind("Gimmick", 0) == 0) return "Prefabs/Gimmick/" + kind;
  return "Prefabs/Enemy/" + kind;
}

bool ParseFloorFile(const std::string& text, const std::string& source, const FloorKindExists& kindExists,
                    FloorFile& out, std::vector<FloorError>& errors) {
  // The list may already hold errors from other files, so success means that this call added none.
  const size_t before = errors.size();
  Parser(source, kindExists, out, errors).Run(text);
  return errors.size() == before;
}

}  // namespace pomra
