#include "vell/ads/config/AdMobConfig.h"

namespace Vell::Internal {

async::Task<void> AdMobConfig::Initialize() {
  auto started = co_await Tracked(Plugin().Initialize());
  (void)started;  // a network that failed to start still gets its ads; they fail to load
}

}  // namespace Vell::Internal
