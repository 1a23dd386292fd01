/*
 * Forwards device queries to one shared implementation. Initialize or SetImpl has to come first,
 * because Impl throws std::logic_error while the pointer is empty.
 */
#include "vell/core/Platform.h"

#include <stdexcept>

#include "vell/core/PlatformImplNative.h"

namespace Vell {

std::shared_ptr<Internal::IPlatformImpl> Platform::_impl;

// A repeated call replaces the implementation, and later queries go over the new bridge.
void Platform::Initialize(std::shared_ptr<IMessageBridge> bridge) {
  _impl = std::make_shared<Internal::PlatformImplNative>(std::move(bridge));
}

// Null puts the class back to its state before Initialize; PluginManager::Shutdown relies on this.
void Platform::SetImpl(std::shared_ptr<Internal::IPlatformImpl> impl) { _impl = std::move(impl); }

Internal::IPlatformImpl& Platform::Impl() {
  if (!_impl) throw std::logic_error("Platform used before Platform.Initialize");
  return *_impl;
}

std::string Platform::GetVersionName() { return Impl().GetVersionName(); }
std::string Platform::GetVersionCode() { return Impl().GetVersionCode(); }
float Platform::GetDensity() { return Impl().GetDensity(); }
std::pair<std::int32_t, std::int32_t> Platform::GetViewSize() { return Impl().GetViewSize(); }
async::Task<bool> Platform::TestConnection(const std::string& hostName, float timeOut) {
  return Impl().TestConnection(hostName, timeOut);
}

}  // namespace Vell
