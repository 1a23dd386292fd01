#pragma once

#include <functional>
#include <vector>

namespace Grimwick {

// What every fighter of every level is drawn from, for the start-up to read off the main thread
// (engine::AssetWarmer) while the first scenes run: the player's and the enemies' animation graphs (with
// the sounds their states name) and the stick figure's skeleton are the largest data files a level
// needs, and every level places the fighters' templates. The sound device is open for the whole run, before the warming starts and after it ends.
class CharacterAssets {
 public:
  static std::vector<std::function<void()>> StartUpLoads();
};

}  // namespace Grimwick
