#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

// Loads assets into the AssetCache on two threads of its own, in the order given, while the main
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
  void Run();

  // Two: the largest loads then run side by side, and a machine of two cores keeps one for the game.
  static constexpr std::size_t kThreads = 2;
  std::vector<std::function<void()>> _loads;
  std::atomic<std::size_t> _next{0};
  std::vector<std::thread> _threads;
};

}  // namespace engine
