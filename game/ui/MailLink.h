#pragma once

#include <string>
#include <string_view>

namespace Grimwick::UI {

// A mailto link whose subject and body survive any text the player types: every byte but the
// unreserved letters, digits and "-._~" is percent-encoded, so "&", "?", "#", "%", line breaks and
// non-ASCII text arrive whole in the mail.
class MailLink {
 public:
  static std::string PercentEncode(std::string_view text);
  static std::string Make(std::string_view address, std::string_view subject, std::string_view body);
};

}  // namespace Grimwick::UI
