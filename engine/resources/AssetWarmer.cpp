#include "engine/resources/AssetWarmer.h"

#include <exception>
#include <utility>

namespace engine {

AssetWarmer::AssetWarmer(std::vector<std::function<void()>> loads) {
  if (loads.empty()) return;
  _thread = std::thread([loads = std::move(loads)] {
    for (const std::function<void()>& load : loads) {
      try {
        load();
      } catch (...) {
        // Left for the main thread's own load to meet and report.
      }
    }
  });
}

AssetWarmer::~AssetWarmer() {
  if (_thread.joinable()) _thread.join();
}

}  // namespace engine
