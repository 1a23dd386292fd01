#include "vell/ads/config/NetworkConfigManager.h"

#include "vell/ads/null/NullAd.h"

namespace Vell::Internal {

async::Task<void> NetworkConfigManager::Initialize() {
  for (std::size_t i = 0; i < _networks.size(); ++i) {
    co_await _networks[i]->Initialize();
  }
}

std::shared_ptr<IAd> NetworkConfigManager::CreateAd(AdNetwork network, AdFormat format, const std::string& id) {
  for (const auto& entry : _networks) {
    if (entry->Network() == network) return entry->CreateAd(format, id);
  }
  return std::make_shared<NullAd>();
}

}  // namespace Vell::Internal
