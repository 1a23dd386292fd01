#pragma once

#include <memory>
#include <string>

#include "async/Task.h"
#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/AdNetwork.h"
#include "vell/ads/model/IAd.h"

namespace Vell::Internal {

// One network entry of the configuration: starts its plugin and builds that network's ads.
class INetworkConfig {
 public:
  virtual ~INetworkConfig() = default;
  virtual async::Task<void> Initialize() = 0;
  virtual AdNetwork Network() const = 0;
  // Null when the plugin refuses the unit.
  virtual std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) = 0;

  // Where the network's start-up stands, for the mediation debugger.
  enum class StartUp { NotStarted, Starting, Started, Failed };
  StartUp StartUpState() const { return *_startUp; }

 protected:
  // The plugin's start-up, with its state kept: what the entries' Initialize awaits.
  async::Task<bool> Tracked(async::Task<bool> start) { return Track(_startUp, std::move(start)); }

 private:
  // Shared with the start-up, which may answer after a time-out gave up on it and the entry is gone.
  static async::Task<bool> Track(std::shared_ptr<StartUp> state, async::Task<bool> start) {
    *state = StartUp::Starting;
    bool started = co_await start;
    *state = started ? StartUp::Started : StartUp::Failed;
    co_return started;
  }

  std::shared_ptr<StartUp> _startUp = std::make_shared<StartUp>(StartUp::NotStarted);
};

}  // namespace Vell::Internal
