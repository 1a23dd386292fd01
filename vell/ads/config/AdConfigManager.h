#pragma once

#include <memory>
#include <vector>

#include "vell/ads/config/IAdConfig.h"
#include "vell/ads/config/NetworkConfigManager.h"

namespace Vell::Internal {

// The "ads" list: the first entry of a format wins.
class AdConfigManager {
 public:
  AdConfigManager(NetworkConfigManager& manager, std::vector<std::unique_ptr<IAdConfig>> ads)
      : _manager(&manager), _ads(std::move(ads)) {}

  // A NullAd for a format without an entry.
  std::shared_ptr<IAd> CreateAd(AdFormat format);

 private:
  NetworkConfigManager* _manager;
  std::vector<std::unique_ptr<IAdConfig>> _ads;
};

}  // namespace Vell::Internal
