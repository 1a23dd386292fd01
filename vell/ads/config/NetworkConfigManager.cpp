/*
 * Starts the networks in turn and sends each ad request to the first entry of the wanted network.
 * A start-up is wrapped in Settled, which logs an exception and ends normally, and is then raced
 * against a delay. Losing the race does not cancel it: the loop moves on while it keeps running.
 */
#include "vell/ads/config/NetworkConfigManager.h"

#include <exception>
#include <string>

#include "async/Delay.h"
#include "async/WhenAny.h"
#include "engine/core/Log.h"
#include "vell/ads/null/NullAd.h"
#include "vell/ads/config/AdsConfigUtils.h"

namespace Vell::Internal {

namespace {

// An exception_ptr cannot be read directly, so it is rethrown here to reach its message.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Ends with its start-up, never with an error: a network that fails to start still gets its ads, and
// must not keep the later networks from starting.
async::Task<void> Settled(async::Task<void> start, std::string network) {
  try {
    co_await start;
  } catch (...) {
    engine::Log::Error("ads: network " + network + " failed to start: " + Describe(std::current_exception()));
  }
}

}  // namespace

async::Task<void> NetworkConfigManager::Initialize() {
  const double timeOutMs = _startTimeOutSeconds * 1000.0;
  for (std::size_t i = 0; i < _networks.size(); ++i) {
    const std::string name = AdsConfigUtils::NetworkString(_networks[i]->Network());
    async::Task<void> start = Settled(_networks[i]->Initialize(), name);
    // A start that has already ended needs no timer, and a time-out of 0 or less waits as long as
    // the network takes.
    if (start.IsCompleted() || timeOutMs <= 0) {
      co_await start;
      continue;
    }
    // The race gets a copy of the task, so `start` can still be queried and given a callback
    // afterwards.
    std::vector<async::Task<void>> race{start, async::Delay(timeOutMs)};
    auto first = co_await async::WhenAny(std::move(race));
    (void)first;
    // Asking the task itself, not the race's winner, also accepts a start that ended together with
    // the delay.
    if (start.IsCompleted()) continue;
    engine::Log::Warning("ads: network " + name + " has not started within " +
                         std::to_string(static_cast<long long>(_startTimeOutSeconds)) +
                         " s; the next one starts and it joins when it answers");
    start.OnCompleted([name] { engine::Log::Info("ads: network " + name + ": start-up ended after its time-out"); });
  }
}

std::shared_ptr<IAd> NetworkConfigManager::CreateAd(AdNetwork network, AdFormat format, const std::string& id) {
  for (const auto& entry : _networks) {
    if (entry->Network() == network) return entry->CreateAd(format, id);
  }
  return std::make_shared<NullAd>();
}

}  // namespace Vell::Internal
