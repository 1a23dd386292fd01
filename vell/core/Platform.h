#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "async/Task.h"

namespace Vell {

class IMessageBridge;

namespace Internal {
class IPlatformImpl;
}

// Facts about the device and one network check, all answered by the native host.
class Platform {
 public:
  // Once at start-up, with the process's bridge.
  static void Initialize(std::shared_ptr<IMessageBridge> bridge);
  // For tests: a platform side of their own, or none.
  static void SetImpl(std::shared_ptr<Internal::IPlatformImpl> impl);

  static std::string GetVersionName();
  static std::string GetVersionCode();
  // Physical pixels per layout unit.
  static float GetDensity();
  // (width, height) of the view in pixels.
  static std::pair<std::int32_t, std::int32_t> GetViewSize();
  // Whether `hostName` answers within `timeOut` seconds; the host keeps to the time-out.
  static async::Task<bool> TestConnection(const std::string& hostName, float timeOut);

 private:
  static Internal::IPlatformImpl& Impl();
  static std::shared_ptr<Internal::IPlatformImpl> _impl;
};

}  // namespace Vell
