/*
 * Starts the plugin through Tracked, so StartUpState follows it; a false answer raises no error.
 */
#include "vell/ads/config/FacebookAdsConfig.h"

namespace Vell::Internal {

async::Task<void> FacebookAdsConfig::Initialize() {
  auto started = co_await Tracked(Plugin().Initialize());
  (void)started;
}

}  // namespace Vell::Internal
