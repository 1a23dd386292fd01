/*
 * Parses strictly: length and '#' are checked before any digit, and the result is assigned only
 * after every pair has proved valid.
 */
#include "engine/core/ColorText.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseHexColor(std::string_view text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    int high = HexDigit(text[1 + 2 * i]);
    int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    // "80" gives 8 * 16 + 0 = 128, about 0.502.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace engine
