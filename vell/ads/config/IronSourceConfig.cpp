/*
 * Starts the plugin with the app id through Tracked; a false answer just marks the entry Failed.
 */
#include "vell/ads/config/IronSourceConfig.h"

namespace Vell::Internal {

async::Task<void> IronSourceConfig::Initialize() {
  auto started = co_await Tracked(Plugin().Initialize(_appId));
  (void)started;
}

}  // namespace Vell::Internal
