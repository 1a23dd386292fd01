#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "async/Runtime.h"
#include "host/AsyncReply.h"
#include "host/ads/AdNetworkSettings.h"
#include "host/ads/SandboxAdUnit.h"

namespace host {

class MessageRouter;
class SandboxHost;

// What every simulated ad network shares: its start-up, its units' loads and shows on the run's clock,
// banners, and events sent from the host's worker thread, dropped or doubled as the settings say.
// A network speaks its own messages by overriding the event senders and installing its tags.
class SandboxAdNetwork {
 public:
  SandboxAdNetwork(SandboxHost& host, std::string network);
  virtual ~SandboxAdNetwork();
  SandboxAdNetwork(const SandboxAdNetwork&) = delete;
  SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

  virtual void Install(MessageRouter& router) = 0;

  const std::string& Network() const { return _network; }
  bool Initialized() const { return _initialized; }
  // Units in the order they were created.
  const std::vector<std::shared_ptr<SandboxAdUnit>>& Units() const { return _units; }
  std::shared_ptr<SandboxAdUnit> FindUnit(const std::string& adId) const;
  // Events this network sent (after the drop and duplicate rolls), for tests and the debugger.
  int EventsSent() const { return _eventsSent; }
  int InitializeRequests() const { return _initializeRequests; }

 protected:
  virtual void SendLoaded(SandboxAdUnit& unit) = 0;
  virtual void SendFailedToLoad(SandboxAdUnit& unit, std::int32_t code, const std::string& message) = 0;
  virtual void SendFailedToShow(SandboxAdUnit& unit, std::int32_t code, const std::string& message) = 0;
  virtual void SendClicked(SandboxAdUnit& unit) = 0;
  virtual void SendClosed(SandboxAdUnit& unit, bool watched) = 0;

  const AdNetworkSettings& Settings() const;
  // A new unit, or null when the id already names a unit of another kind.
  std::shared_ptr<SandboxAdUnit> AddUnit(const std::string& kind, const std::string& adId, bool rewarded);
  // Answers the start-up after its latency.
  void Initialize(AsyncReply reply);
  // `done` hears whether the load filled (not called when a load is already under way).
  void StartLoad(const std::shared_ptr<SandboxAdUnit>& unit, std::function<void(bool)> done = nullptr);
  void StartShow(const std::shared_ptr<SandboxAdUnit>& unit);

  // The per-unit tags of a unit ("_isLoaded_", "_load_", "_show_"; banners also the three setters).
  void InstallUnitTags(MessageRouter& router, const std::string& prefix, const std::shared_ptr<SandboxAdUnit>& unit);
  // The banner size of a size value, in pixels (the size values are each network's own).
  virtual std::pair<std::int32_t, std::int32_t> BannerSize(std::int32_t sizeValue) const;
  // Answers "...CreateBannerAd" and "...GetBannerAdSize" under the network's own tags.
  void InstallBannerTags(MessageRouter& router, const std::string& createTag, const std::string& sizeTag,
                         const std::string& prefix);

  // An event to the library, from the host's worker; `unit` decides the drop and duplicate rolls.
  void Send(const SandboxAdUnit* unit, const std::string& tag, const std::string& message);
  // Runs `job` on the main thread after `delayMs` of the run's clock, unless the host is gone by then;
  // at once when there is no delay, as an answer the settings make instant is.
  template <class Job>
  void Later(double delayMs, Job&& job) {
    if (delayMs <= 0) {
      job();
      return;
    }
    std::weak_ptr<int> alive = _alive;
    async::Runtime::Main().ScheduleAfter(delayMs, [alive = std::move(alive), job = std::forward<Job>(job)]() mutable {
      if (alive.lock()) job();
    });
  }
  bool Roll(double rate);
  double DensityScale() const;

  SandboxHost& _host;

 private:
  std::string _network;
  // Main thread only, as the calls that show are.
  std::string _showLine;
  std::vector<std::shared_ptr<SandboxAdUnit>> _units;
  std::mt19937 _random;
  bool _initialized = false;
  int _eventsSent = 0;
  int _initializeRequests = 0;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace host
