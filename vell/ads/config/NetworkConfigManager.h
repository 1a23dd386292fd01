#pragma once

#include <memory>
#include <vector>

#include "vell/ads/config/INetworkConfig.h"

namespace Vell::Internal {

// The "networks" list: started one after the other in file order; the first entry of a network
// builds that network's ads.
class NetworkConfigManager {
 public:
  // "options": {"network_time_out": seconds}: how long one network's start-up holds back the next.
  static constexpr double kDefaultStartTimeOutSeconds = 10;

  explicit NetworkConfigManager(std::vector<std::unique_ptr<INetworkConfig>> networks)
      : _networks(std::move(networks)) {}

  // Each network gets at most the start-up time-out before the next one starts; a slow one goes on
  // starting meanwhile and is logged when it answers. A start-up that fails is logged and the next
  // goes on. Completes when every network has answered or had its time-out.
  async::Task<void> Initialize();
  // A NullAd when no entry names the network.
  std::shared_ptr<IAd> CreateAd(AdNetwork network, AdFormat format, const std::string& id);

  const std::vector<std::unique_ptr<INetworkConfig>>& Networks() const { return _networks; }

  // Seconds; 0 waits for every network however long it takes. Set before Initialize.
  void SetStartTimeOut(double seconds) { _startTimeOutSeconds = seconds; }
  double StartTimeOut() const { return _startTimeOutSeconds; }

 private:
  std::vector<std::unique_ptr<INetworkConfig>> _networks;
  double _startTimeOutSeconds = kDefaultStartTimeOutSeconds;
};

}  // namespace Vell::Internal
