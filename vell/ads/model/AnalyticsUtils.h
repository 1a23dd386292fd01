#pragma once

#include <string>

#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/AdResult.h"

namespace Vell {

class AnalyticsUtils {
 public:
  // "app_open", "interstitial", "rewarded_interstitial", "rewarded"; "null" for anything else.
  static std::string ParseAdFormat(AdFormat format);
  // The analytics string of each result; "null" for a value outside the enumeration.
  static std::string ParseAdResult(AdResult result);
  // The library's own events are "vell_" + name.
  static std::string MakeLibraryEvent(const std::string& name) { return "vell_" + name; }
};

}  // namespace Vell
