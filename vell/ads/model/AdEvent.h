#pragma once

#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/AdResult.h"
#include "vell/core/Runtime/Services/IAnalyticsEvent.h"

namespace Vell {

// "vell_ad": one full-screen show request and how it ended.
class AdEvent : public IAnalyticsEvent {
 public:
  AdEvent(AdFormat format, AdResult result) : Format(format), Result(result) {}

  std::string EventName() const override;
  // "format", then "result", both as their analytics strings.
  AnalyticsParameters Parameters() const override;

  AdFormat Format;
  AdResult Result;
};

}  // namespace Vell
