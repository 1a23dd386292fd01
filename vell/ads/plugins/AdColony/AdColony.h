/*
 * Implements the operation-free IAdColony plugin, sharing ownership of the bridge and logger for
 * as long as it lives.
 */
#pragma once

#include <memory>

#include "vell/ads/plugins/AdColony/IAdColony.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/Runtime/Services/ILogger.h"

namespace Vell {

class AdColony : public IAdColony {
 public:
  AdColony(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger);

 private:
  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<ILogger> _logger;
};

}  // namespace Vell
