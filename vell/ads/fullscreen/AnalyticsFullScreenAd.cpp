#include "vell/ads/fullscreen/AnalyticsFullScreenAd.h"

#include "vell/ads/model/AdEvent.h"

namespace Vell::Internal {

AnalyticsFullScreenAd::AnalyticsFullScreenAd(std::shared_ptr<IFullScreenAd> ad,
                                             std::shared_ptr<IAnalyticsManager> manager, AdFormat format)
    : _ad(std::move(ad)), _manager(std::move(manager)), _format(format) {}

async::Task<AdResult> AnalyticsFullScreenAd::Show() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  auto result = co_await _ad->Show();
  _manager->LogEvent(AdEvent(_format, result));
  co_return result;
}

}  // namespace Vell::Internal
