#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vell/core/Adjust/IAdjust.h"
#include "wire/AdjustInitializeRequest.h"

namespace Vell {

class IMessageBridge;
class ILogger;

// Starts the attribution SDK inside the native host with one synchronous message.
class Adjust : public IAdjust {
 public:
  using InitializeRequest = wire::AdjustInitializeRequest;

  Adjust(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger);

  // The token goes to the host only; it is never logged.
  void Initialize(const AdjustConfig& config) override;

 private:
  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<ILogger> _logger;
};

}  // namespace Vell
