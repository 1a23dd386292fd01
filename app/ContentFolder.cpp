/*
 * Chooses the default content folder: resolves the running executable, looks for an installed
 * folder relative to it, and otherwise falls back to the source tree's.
 */
#include "app/ContentFolder.h"

#include <filesystem>
#include <system_error>

namespace Grimwick {

namespace fs = std::filesystem;

std::string ContentFolder::Default(const std::string& sourceTree) {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return sourceTree;
  return ForExecutable(executable.string(), sourceTree);
}

std::string ContentFolder::ForExecutable(const std::string& executable, const std::string& sourceTree) {
  std::error_code ec;
  // /opt/bin/grimwick gives /opt/share/grimwick; the ".." is removed from the text alone.
  const fs::path installed = (fs::path(executable).parent_path() / ".." / "share" / "grimwick").lexically_normal();
  if (!executable.empty() && fs::is_directory(installed, ec)) return installed.string();
  return sourceTree;
}

}  // namespace Grimwick
