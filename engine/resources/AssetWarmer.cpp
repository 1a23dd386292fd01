#include "engine/resources/AssetWarmer.h"

#include <algorithm>
#include <utility>

namespace engine {

AssetWarmer::AssetWarmer(std::vector<std::function<void()>> loads) : _loads(std::move(loads)) {
  const std::size_t threads = std::min(kThreads, _loads.size());
  _threads.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) _threads.emplace_back([this] { Run(); });
}

AssetWarmer::~AssetWarmer() {
  for (std::thread& thread : _threads) thread.join();
}

void AssetWarmer::Run() {
  for (std::size_t i; (i = _next.fetch_add(1)) < _loads.size();) {
    try {
      _loads[i]();
    } catch (...) {
      // Left for the main thread's own load to meet and report.
    }
  }
}

}  // namespace engine
