/*
 * Converts between code points and UTF-8 bytes, with IsScalar as the shared test in both
 * directions. Valid just repeats Next until the text ends or a read fails.
 */
#include "engine/core/Utf8.h"

namespace engine {

bool Utf8::Append(std::uint32_t cp, std::string& out) {
  if (!IsScalar(cp)) return false;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return true;
}

// The caller must keep `at` below text.size(), as the lead byte is read unchecked. On failure
// codePoint is left as it was.
bool Utf8::Next(std::string_view text, std::size_t& at, std::uint32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Continuation bytes and leads from 0xF8 up get length 0.
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return false;
  }
  // Keeps the lead's payload bits: for length 3 the mask is 0x0F.
  std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return false;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // C0 AF would decode to 0x2F, which fits in one byte, so it is refused.
  const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || !IsScalar(cp)) {
    ++at;
    return false;
  }
  at += length;
  codePoint = cp;
  return true;
}

bool Utf8::Valid(std::string_view text) {
  std::size_t at = 0;
  std::uint32_t cp = 0;
  while (at < text.size()) {
    if (!Next(text, at, cp)) return false;
  }
  return true;
}

}  // namespace engine
