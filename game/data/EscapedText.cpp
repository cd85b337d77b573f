/*
 * Copies a text in one pass, turning each backslash followed by n into a line break.
 */
#include "game/data/EscapedText.h"

namespace pomra {

std::string UnescapeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      // Steps over the n; a backslash before another character, or at the end, is copied
      // unchanged.
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace pomra
