/*
 * Builds a source whose two functions look the facade up at every call instead of capturing it, so
 * one source keeps working when the facade is registered, replaced or removed later.
 */
#include "game/services/LiveAdsSource.h"

#include <memory>
#include <utility>

#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "vell/ads/DefaultAdsManager.h"

namespace Grimwick::Manager {

namespace {
ManagerAdmob* Facade() { return ServiceLocator::TryGet<ManagerAdmob>(); }
}  // namespace

Vell::AdsTestSuite::Source LiveAdsSource::Make() {
  Vell::AdsTestSuite::Source source;
  source.manager = []() -> std::shared_ptr<Vell::DefaultAdsManager> {
    ManagerAdmob* facade = Facade();
    return facade ? std::dynamic_pointer_cast<Vell::DefaultAdsManager>(facade->adsManager) : nullptr;
  };
  source.show = [](std::shared_ptr<Vell::IFullScreenAd> ad) -> async::Task<Vell::AdResult> {
    // Without a facade the unit is shown directly, and nothing here holds game time.
    if (ManagerAdmob* facade = Facade()) return facade->ShowHoldingTime(std::move(ad));
    return ad->Show();
  };
  return source;
}

}  // namespace Grimwick::Manager
