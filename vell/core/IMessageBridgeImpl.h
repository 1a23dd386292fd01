#pragma once

#include <string>

namespace Vell::Internal {

// The platform's end of the bridge.
class IMessageBridgeImpl {
 public:
  virtual ~IMessageBridgeImpl() = default;
  virtual std::string Call(const std::string& tag, const std::string& message) = 0;
};

}  // namespace Vell::Internal
