/*
 * Turns one show request's format and result into the "vell_ad" event, spelling both values
 * through AnalyticsUtils.
 */
#include "vell/ads/AdEvent.h"

#include "vell/ads/AnalyticsUtils.h"

namespace Vell {

std::string AdEvent::EventName() const { return AnalyticsUtils::MakeLibraryEvent("ad"); }

AnalyticsParameters AdEvent::Parameters() const {
  return {{"format", AnalyticsUtils::ParseAdFormat(Format)}, {"result", AnalyticsUtils::ParseAdResult(Result)}};
}

}  // namespace Vell
