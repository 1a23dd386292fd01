#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace engine {

// Loads assets into the AssetCache on a thread of its own while the main thread goes on starting the
// game, so a scene that needs them later finds them read (or waits for the load already under way,
// see AssetCache::Get) instead of reading them itself. Only loads that touch nothing but the cache and
// the content folder belong here. A load that fails is dropped: the main thread's own load of the
// same asset meets the failure again and reports it where it always did.
class AssetWarmer {
 public:
  explicit AssetWarmer(std::vector<std::function<void()>> loads);
  // Waits for the loads under way.
  ~AssetWarmer();
  AssetWarmer(const AssetWarmer&) = delete;
  AssetWarmer& operator=(const AssetWarmer&) = delete;

 private:
  std::thread _thread;
};

}  // namespace engine
