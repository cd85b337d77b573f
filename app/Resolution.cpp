/*
 * Turns a size given as text into width and height, holding both to the range Number allows; `out`
 * is written only on success.
 */
#include "app/Resolution.h"

#include <cctype>

namespace pomra::app {

namespace {
constexpr int kLargest = 8192;  // beyond any screen, and below sizes the driver refuses

// Digits only, 1 ... kLargest; -1 otherwise.
int Number(const std::string& s) {
  // Five digits at most keep v far from overflowing before the range test.
  if (s.empty() || s.size() > 5) return -1;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= kLargest ? v : -1;
}
}  // namespace

std::string ParseResolution(const std::string& text, Resolution& out) {
  const size_t x = text.find('x');
  const int w = Number(text.substr(0, x));
  // A width alone is scaled and rounded: 540 gives (1036800 + 540) / 1080 = 960.
  const int h = x == std::string::npos ? (w > 0 ? (w * 1920 + 540) / 1080 : -1) : Number(text.substr(x + 1));
  if (w < 0 || h < 0 || h > kLargest)
    return "'" + text + "' is not WIDTHxHEIGHT or a width (e.g. 540x960, 1080x1920 or 540), each 1 to 8192";
  out = {w, h};
  return {};
}

}  // namespace pomra::app
