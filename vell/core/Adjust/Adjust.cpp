/*
 * Packs the start-up settings into a JSON request and sends it over the bridge, ignoring the
 * reply.
 */
#include "vell/core/Adjust/Adjust.h"

#include "engine/json/JsonRecord.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/Runtime/Services/ILogger.h"

namespace Vell {

Adjust::Adjust(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _bridge(std::move(bridge)), _logger(std::move(logger)) {
  // The logger may be null; the bridge may not, as Initialize uses it unchecked.
  if (_logger) _logger->Debug("Adjust: constructor");
}

void Adjust::Initialize(const AdjustConfig& config) {
  // Enums travel as their numbers, so Production goes out as 1.
  InitializeRequest request{config.Token(), static_cast<std::int32_t>(config.Environment()),
                            static_cast<std::int32_t>(config.LogLevel()), config.EventBufferingEnabled()};
  _bridge->Call(InitializeRequest::kTag, engine::ToJson(request));
}

}  // namespace Vell
