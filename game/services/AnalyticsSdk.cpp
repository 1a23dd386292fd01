#include "game/services/AnalyticsSdk.h"

#include <atomic>
#include <thread>

#include "async/TaskCompletionSource.h"

namespace Grimwick::Manager {

namespace {
std::atomic<bool> available{true};
}

async::Task<std::int32_t> AnalyticsSdk::CheckAndFixDependenciesAsync() {
  async::TaskCompletionSource<std::int32_t> source;
  std::int32_t status = available.load() ? kAvailable : kUnavailable;
  std::thread worker([source, status]() mutable { source.TrySetResult(status); });
  // Waited for at once: the answer still comes from another thread, but the start-up then takes the
  // same frames on every run, which seeded replays and the bot's runs rely on.
  worker.join();
  return source.GetTask();
}

void AnalyticsSdk::SetAvailable(bool value) { available.store(value); }

}  // namespace Grimwick::Manager
