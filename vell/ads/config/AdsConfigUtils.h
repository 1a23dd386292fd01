#pragma once

#include <optional>
#include <string>

#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/AdNetwork.h"

namespace Vell {

// The configuration's strings: exact, case-sensitive; anything else (or none) is Null.
class AdsConfigUtils {
 public:
  static AdNetwork ParseNetwork(const std::optional<std::string>& text);
  static AdFormat ParseFormat(const std::optional<std::string>& text);
  static const char* NetworkString(AdNetwork network);
  static const char* FormatString(AdFormat format);
};

}  // namespace Vell
