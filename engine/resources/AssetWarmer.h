#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace engine {

// Loads assets into the AssetCache on threads of their own (one a load, side by side) while the main
// thread goes on starting the game, so a scene that needs them later finds them read (or waits for the
// load already under way, see AssetCache::Get) instead of reading them itself. Only loads safe off the
// main thread belong here. A load that fails is dropped: the main thread's own load of the same asset
// meets the failure again and reports it where it always did.
class AssetWarmer {
 public:
  explicit AssetWarmer(std::vector<std::function<void()>> loads);
  // Waits for the loads under way.
  ~AssetWarmer();
  AssetWarmer(const AssetWarmer&) = delete;
  AssetWarmer& operator=(const AssetWarmer&) = delete;

 private:
  std::vector<std::thread> _threads;
};

}  // namespace engine
