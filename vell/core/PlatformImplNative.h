#pragma once

#include <memory>
#include <string>

#include "vell/core/IPlatformImpl.h"

namespace Vell {
class IMessageBridge;
}

namespace Vell::Internal {

// Every device fact is a question to the native host through the bridge.
class PlatformImplNative : public IPlatformImpl {
 public:
  explicit PlatformImplNative(std::shared_ptr<IMessageBridge> bridge);

  std::string GetVersionName() override;
  std::string GetVersionCode() override;
  // Fails with FormatException unless the reply is a plain decimal number (point as separator).
  float GetDensity() override;
  // Fails with engine::JsonError unless the reply is {"width": int, "height": int}.
  std::pair<std::int32_t, std::int32_t> GetViewSize() override;
  async::Task<bool> TestConnection(const std::string& hostName, float timeOut) override;

  // The density text as the host writes it, whatever the process's locale.
  static float ParseDensity(const std::string& text);

 private:
  std::shared_ptr<IMessageBridge> _bridge;
  std::string _probeText;
  std::string _probeHost;
  float _probeTimeOut = 0;
};

}  // namespace Vell::Internal
