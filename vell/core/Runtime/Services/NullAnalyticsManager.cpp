/*
 * Takes an event and does nothing with it, whatever the flag says.
 */
#include "vell/core/Runtime/Services/NullAnalyticsManager.h"

namespace Vell {

void NullAnalyticsManager::LogEvent(const IAnalyticsEvent& /*analyticsEvent*/) {
  if (!_initialized) return;
}

}  // namespace Vell
