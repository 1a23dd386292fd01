#pragma once

#include <string>

#include "vell/ads/model/AdResult.h"

namespace Vell::Internal {

// How a network's close message reads as a show result.
class ResultParsers {
 public:
  // Interstitials and app-open ads: a close is a completed show.
  static AdResult AlwaysCompleted(const std::string&) { return AdResult::Completed; }
  // Rewarded kinds: "true" when the reward was earned.
  static AdResult Rewarded(const std::string& message) {
    return message == "true" ? AdResult::Completed : AdResult::Canceled;
  }
};

}  // namespace Vell::Internal
