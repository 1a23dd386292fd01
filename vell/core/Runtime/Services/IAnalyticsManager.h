/*
 * The interface for logging one analytics event; the caller keeps ownership of it.
 */
#pragma once

#include "vell/core/Runtime/Services/IAnalyticsEvent.h"

namespace Vell {

class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  virtual void LogEvent(const IAnalyticsEvent& analyticsEvent) = 0;
};

}  // namespace Vell
