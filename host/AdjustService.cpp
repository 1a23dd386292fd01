/*
 * Receives the Adjust configuration on the host side: Install routes its message to Initialize,
 * which parses it, gives the token to the mask and stores the record. _lock guards the stored
 * record and the count together.
 */
#include "host/AdjustService.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "host/MessageRouter.h"
#include "host/SecretMask.h"

namespace host {

AdjustService::AdjustService(std::shared_ptr<SecretMask> mask) : _mask(std::move(mask)) {}

void AdjustService::Install(MessageRouter& router) {
  // The handler captures a bare `this`, so the service must outlive the router's use of it.
  router.SetSync(Configuration::kTag, [this](const std::string& message) { return Initialize(message); });
}

std::string AdjustService::Initialize(const std::string& message) {
  Configuration config;
  try {
    config = engine::FromJson<Configuration>(message);
  } catch (const engine::JsonError&) {
    // The parser's text quotes the message, and the message holds the token: say only what went wrong.
    engine::Log::Error("sandbox host: AdjustBridgeInitialize: the configuration is not a valid JSON record");
    return "";
  }
  // Done before the record can be read through Received and before the log line, which states only
  // the token's length.
  _mask->AddSecret(config.token);
  {
    std::lock_guard guard(_lock);
    _received = config;
    ++_initializeCount;
  }
  engine::Log::Info("sandbox host: Adjust started (environment " + std::to_string(config.environment) + ", log level " +
                    std::to_string(config.logLevel) + ", event buffering " +
                    (config.eventBufferingEnabled ? "on" : "off") + ", token of " +
                    std::to_string(config.token.size()) + " characters)");
  return "";
}

std::optional<AdjustService::Configuration> AdjustService::Received() const {
  // Returns a copy made under the lock; it is empty until a valid configuration arrives.
  std::lock_guard guard(_lock);
  return _received;
}

int AdjustService::InitializeCount() const {
  std::lock_guard guard(_lock);
  return _initializeCount;
}

}  // namespace host
