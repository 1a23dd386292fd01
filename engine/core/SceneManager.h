#pragma once

#include <string>

namespace engine {

// Scene loading by name. A load replaces the current scene at the end of the frame; objects marked to
// survive scene loads stay.
class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static const std::string& ActiveSceneName();
};

}  // namespace engine
