#pragma once

#include <string>
#include <vector>

namespace Grimwick {

// The whole program behind main(): reads the command line, sets up the engine (data folder, content,
// scenes, the game's components), runs the first scene "Init" windowed or headless, and saves the
// preferences at the end. Returns the exit status: 0 done, 1 the window or the screenshot failed,
// 2 bad options or a bad input script (nothing has started then), 3 the autoplay bot did not win.
class GameApp {
 public:
  // `args` excludes the program name.
  static int Run(const std::vector<std::string>& args, const std::string& defaultContentDir);
};

}  // namespace Grimwick
