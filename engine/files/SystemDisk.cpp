/*
 * Writes to the real file system for the background writer, creating missing parent folders before
 * handing the bytes to Files.
 */
#include "engine/files/SystemDisk.h"

#include <filesystem>

#include "engine/files/FileError.h"
#include "engine/files/Files.h"

namespace engine {

namespace {

void MakeFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "a.txt" has no parent part and needs no folder.
  if (folder.empty()) return;
  std::error_code error;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, error);
  if (error) throw FileError(folder.string() + ": cannot be created: " + error.message(), error.value());
}

}  // namespace

void SystemDisk::Replace(const std::string& path, std::string_view bytes, mode_t mode) {
  MakeFolderOf(path);
  Files::WriteAtomically(path, bytes, mode);
}

void SystemDisk::Append(const std::string& path, std::string_view bytes, mode_t mode) {
  MakeFolderOf(path);
  Files::AppendLines(path, bytes, mode);
}

}  // namespace engine
