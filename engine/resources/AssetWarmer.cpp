#include "engine/resources/AssetWarmer.h"

#include <utility>

namespace engine {

AssetWarmer::AssetWarmer(std::vector<std::function<void()>> loads) {
  _threads.reserve(loads.size());
  for (std::function<void()>& load : loads) {
    _threads.emplace_back([load = std::move(load)] {
      try {
        load();
      } catch (...) {
        // Left for the main thread's own load to meet and report.
      }
    });
  }
}

AssetWarmer::~AssetWarmer() {
  for (std::thread& thread : _threads) thread.join();
}

}  // namespace engine
