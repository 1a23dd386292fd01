#pragma once

#include "vell/core/Runtime/Services/IAnalyticsManager.h"

namespace Vell {

// Stands in when the game supplies no analytics: it is never initialised, so every event is dropped.
class NullAnalyticsManager : public IAnalyticsManager {
 public:
  void LogEvent(const IAnalyticsEvent& analyticsEvent) override;

 private:
  bool _initialized = false;
};

}  // namespace Vell
