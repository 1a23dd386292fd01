/*
 * Turns the outcome of one show request into an analytics event, with format and result sent as
 * text.
 */
#include "vell/ads/model/AdEvent.h"

#include "vell/ads/model/AnalyticsUtils.h"

namespace Vell {

std::string AdEvent::EventName() const { return AnalyticsUtils::MakeLibraryEvent("ad"); }

AnalyticsParameters AdEvent::Parameters() const {
  return {{"format", AnalyticsUtils::ParseAdFormat(Format)}, {"result", AnalyticsUtils::ParseAdResult(Result)}};
}

}  // namespace Vell
