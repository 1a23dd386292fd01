#pragma once

#include <string>

namespace Grimwick {

// Where the game's content is when --content does not say: an installed game keeps it in
// ../share/grimwick beside its executable (bin/grimwick, share/grimwick), so the whole tree can be
// moved to any prefix; a game run from its build folder has none there and uses the source tree's.
class ContentFolder {
 public:
  // For the running executable (/proc/self/exe).
  static std::string Default(const std::string& sourceTree);
  // For the executable at `executable`.
  static std::string ForExecutable(const std::string& executable, const std::string& sourceTree);
};

}  // namespace Grimwick
