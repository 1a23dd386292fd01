#pragma once

#include <filesystem>
#include <string_view>

#include "game/core/ServiceLocator.h"
#include "tests/support/ScratchPath.h"
#include "vell/core/PluginManager.h"

namespace testsupport {

// A scratch folder for an in-process run: `data/` for its saves and `content/`, the shipped content with
// a Level folder of its own that the case may write or break (everything else linked, not copied).
// Whatever the run left in the service locator and the plugins goes with it.
class LevelScratchContent {
 public:
  explicit LevelScratchContent(std::string_view prefix) : dir(ScratchPath(prefix)) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "content" / "Level");
    for (const auto& entry : fs::directory_iterator(GRIMWICK_CONTENT_DIR)) {
      if (entry.path().filename() != "Level") fs::create_directory_symlink(entry.path(), dir / "content" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(GRIMWICK_CONTENT_DIR) / "Level")) {
      fs::copy_file(entry.path(), dir / "content" / "Level" / entry.path().filename());
    }
  }
  ~LevelScratchContent() {
    Grimwick::ServiceLocator::Reset();
    Vell::PluginManager::Shutdown();
    std::filesystem::remove_all(dir);
  }
  LevelScratchContent(const LevelScratchContent&) = delete;
  LevelScratchContent& operator=(const LevelScratchContent&) = delete;

  const std::filesystem::path dir;
};

}  // namespace testsupport
