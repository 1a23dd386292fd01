/*
 * Turns outside bytes and durations into text fit for the reports. PrintableText() moves through
 * its input by Utf8Length(), which gives 0 where no character starts; such a byte is written as an
 * escape and skipped alone, so reading resumes at the next one.
 */
#include "tools/grimwick-report/PrintableText.h"

#include <cstdint>
#include <iomanip>
#include <sstream>

#include "engine/core/Utf8.h"

namespace GrimwickTools {

std::string DurationText(double seconds) {
  std::ostringstream out;
  if (seconds < 60) {
    out << std::fixed << std::setprecision(0) << seconds << " s";
  } else {
    out << std::fixed << std::setprecision(1) << seconds / 60 << " min";
  }
  return out.str();
}

std::size_t Utf8Length(std::string_view s) {
  std::size_t at = 0;
  std::uint32_t codePoint = 0;
  return engine::Utf8::Next(s, at, codePoint) ? at : 0;
}

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    const unsigned char b = static_cast<unsigned char>(text[0]);
    const bool shown = length > 1 || (length == 1 && b >= 0x20 && b != 0x7F);
    // An escape takes four bytes, as in \x1b, and is written whole or not at all.
    const std::size_t needed = shown ? length : 4;
    // The ellipsis comes on top of the limit: "abcd" with maxBytes 3 gives "abc…", six bytes.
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
