/*
 * Builds a mailto link by percent-encoding the subject and body byte by byte.
 */
#include "game/ui/MailLink.h"

namespace Grimwick::UI {

std::string MailLink::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Worst case: each byte becomes three characters.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // Plain char may be signed; a negative value would index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // High half first: '&' is 0x26, giving "%26".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

// The address is appended unencoded, so it must already be valid in a link.
std::string MailLink::Make(std::string_view address, std::string_view subject, std::string_view body) {
  std::string link = "mailto:";
  link += address;
  link += "?subject=";
  link += PercentEncode(subject);
  link += "&body=";
  link += PercentEncode(body);
  return link;
}

}  // namespace Grimwick::UI
