#include "tools/grimwick-report/PrintableText.h"

namespace GrimwickTools {

std::size_t Utf8Length(std::string_view s) {
  if (s.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    const unsigned char b = static_cast<unsigned char>(text[0]);
    const bool shown = length > 1 || (length == 1 && b >= 0x20 && b != 0x7F);
    const std::size_t needed = shown ? length : 4;
    if (out.size() + needed > maxBytes) {
      out += "\xE2\x80\xA6";  // …
      break;
    }
    if (shown) {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
      text.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace GrimwickTools
