#pragma once

#include <memory>
#include <string>

#include "vell/core/IMessageBridge.h"

namespace Vell::Internal {

// Registers an ad object's host-event handlers. The handlers stay on the bridge for its life, so each
// one checks that its owner still exists before it runs (tests drop ad objects; a phone never does).
class BridgeHandlers {
 public:
  explicit BridgeHandlers(std::shared_ptr<IMessageBridge> bridge) : _bridge(std::move(bridge)) {}

  void Register(const std::string& tag, IMessageBridge::Handler handler) {
    std::weak_ptr<int> alive = _alive;
    _bridge->RegisterHandler(
        [alive, handler = std::move(handler)](const std::string& message) {
          if (alive.lock()) handler(message);
        },
        tag);
  }

 private:
  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Vell::Internal
