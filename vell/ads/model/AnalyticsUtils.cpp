/*
 * Maps ad formats and show results to the strings that analytics parameters carry, with "null" as
 * the fallback.
 */
#include "vell/ads/model/AnalyticsUtils.h"

namespace Vell {

std::string AnalyticsUtils::ParseAdFormat(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return "app_open";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedInterstitial:
      return "rewarded_interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    // Banner and Rectangle land here as well as Null: AdFormat::Banner gives "null", not "banner".
    default:
      return "null";
  }
}

std::string AnalyticsUtils::ParseAdResult(AdResult result) {
  switch (result) {
    case AdResult::Failed:
      return "failed";
    case AdResult::Canceled:
      return "canceled";
    case AdResult::Completed:
      return "completed";
    case AdResult::NotInitialized:
      return "not_initialized";
    case AdResult::NotConfigured:
      return "not_configured";
    case AdResult::Capped:
      return "capped";
    case AdResult::NoInternet:
      return "no_internet";
    case AdResult::NotLoaded:
      return "not_loaded";
  }
  // Reached only by a number outside the enumeration, such as 8 cast to AdResult.
  return "null";
}

}  // namespace Vell
