/*
 * Keeps one unit's format, network and id, and asks the manager for its ad when CreateAd is
 * called.
 */
#pragma once

#include <string>

#include "vell/ads/config/IAdInstanceConfig.h"
#include "vell/ads/config/NetworkConfigManager.h"
#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/AdNetwork.h"

namespace Vell::Internal {

template <class T>
class SingleInstanceConfig : public IAdInstanceConfig<T> {
 public:
  SingleInstanceConfig(AdFormat format, AdNetwork network, std::string id)
      : _format(format), _network(network), _id(std::move(id)) {}

  std::shared_ptr<T> CreateAd(NetworkConfigManager& manager) override {
    // The manager answers with a plain IAd; the cast gives null when that ad is null or not a T.
    return std::dynamic_pointer_cast<T>(manager.CreateAd(_network, _format, _id));
  }

 private:
  AdFormat _format;
  AdNetwork _network;
  std::string _id;
};

}  // namespace Vell::Internal
