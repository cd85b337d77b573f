#pragma once
// Texts in the tables write a line break as a backslash followed by n.

#include <optional>
#include <string>
#include <string_view>

namespace pomra {

std::string UnescapeLineBreaks(std::string_view text);

// A row's text with escapes resolved on first use and kept; the same string
// object is returned on every later call.
class EscapedTextCache {
 public:
  const std::string& Get(const std::string& raw) const {
    if (!_text) _text = UnescapeLineBreaks(raw);
    return *_text;
  }

 private:
  mutable std::optional<std::string> _text;
};

}  // namespace pomra
