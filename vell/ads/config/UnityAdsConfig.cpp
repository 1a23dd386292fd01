#include "vell/ads/config/UnityAdsConfig.h"

#include <vector>

#include "async/Delay.h"
#include "async/WhenAny.h"

namespace Vell::Internal {

namespace {
async::Task<void> Ended(async::Task<bool> task) {
  auto ignored = co_await task;
  (void)ignored;
}
}  // namespace

async::Task<void> UnityAdsConfig::Initialize() {
  // A negative time-out waits for nothing rather than failing the delay.
  double milliseconds = _timeOut > 0 ? static_cast<double>(_timeOut) * 1000.0 : 0.0;
  std::vector<async::Task<void>> race{async::Delay(milliseconds), Ended(Tracked(Plugin().Initialize(_appId, false)))};
  auto first = co_await async::WhenAny(std::move(race));
  (void)first;  // whichever ended first; a failed start still gets its ads
}

}  // namespace Vell::Internal
