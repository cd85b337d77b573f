/*
 * Translates between key names and KeyCode values in both directions. Letters and digits are found
 * by their place in a string, which depends on the enum listing A to Z and Alpha0 to Alpha9
 * without gaps; other keys go through one table searched from the top. A key without a name comes
 * back as "None", and that word is not accepted as a name in return.
 */
#include "engine/input/KeyCode.h"

#include <cctype>

namespace engine {

namespace {

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// The first name of a key is the one KeyName gives back; later ones are aliases.
constexpr NamedKey kNamed[] = {
    {"UpArrow", KeyCode::UpArrow},
    {"Up", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"Down", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Left", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"Right", KeyCode::RightArrow},
    {"Escape", KeyCode::Escape},
    {"Esc", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Enter", KeyCode::Return},
    {"Space", KeyCode::Space},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
};

// Compares byte by byte and folds only what the C locale functions fold.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    // The cast to unsigned char is needed: a negative char passed to toupper is undefined
    // behaviour.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // "w" becomes 'W' at index 22, and KeyCode::A + 22 is KeyCode::W.
    if (auto i = kLetters.find(c); i != std::string_view::npos)
      return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(i));
    if (auto i = kDigits.find(c); i != std::string_view::npos)
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(i));
    return std::nullopt;
  }
  // "alpha7" passes "7" back in, which ends in the one-character branch at Alpha0 + 7.
  if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "Alpha")) return KeyFromName(name.substr(5));
  for (const auto& n : kNamed)
    if (SameIgnoringCase(n.name, name)) return n.key;
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
  int k = static_cast<int>(key);
  // The view points into a constant with static lifetime, so callers may keep it.
  if (key >= KeyCode::A && key <= KeyCode::Z) return kLetters.substr(k - static_cast<int>(KeyCode::A), 1);
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return kDigits.substr(k - static_cast<int>(KeyCode::Alpha0), 1);
  for (const auto& n : kNamed)
    if (n.key == key) return n.name;
  return "None";
}

}  // namespace engine
