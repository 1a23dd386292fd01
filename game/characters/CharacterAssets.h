#pragma once

#include <functional>
#include <vector>

namespace Grimwick {

// What every fighter of every level is drawn from, for the start-up to read off the main thread
// (engine::AssetWarmer) while the first scenes run: the stick figure's skeleton is the largest data
// file a level needs. The animation graphs stay on the main thread: their states load sounds, and the
// sound device is the main thread's.
class CharacterAssets {
 public:
  static std::vector<std::function<void()>> StartUpLoads();
};

}  // namespace Grimwick
