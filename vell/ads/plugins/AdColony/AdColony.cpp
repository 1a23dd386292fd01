/*
 * Stores the bridge and logger and logs its construction; the logger must not be null.
 */
#include "vell/ads/plugins/AdColony/AdColony.h"

namespace Vell {

AdColony::AdColony(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _bridge(std::move(bridge)), _logger(std::move(logger)) {
  _logger->Debug("AdColony: constructor");
}

}  // namespace Vell
