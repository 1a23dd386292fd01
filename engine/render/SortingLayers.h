#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named draw layers, back to front. Drawables sort by layer, then by their order within it. A name
// not in the list joins at the front-most end the first time it is used, so a typo shows up on top
// rather than vanishing behind the scenery.
class SortingLayers {
 public:
  static int IndexOf(std::string_view name);
  // Replaces the order (the game sets its own layers at start-up).
  static void Set(std::vector<std::string> backToFront);
  static const std::vector<std::string>& Names();
};

}  // namespace engine
