/*
 * Maps resource paths to files under one content root shared by the whole process. Locate checks a
 * path before touching the disk, and LoadText goes through Locate, so both refuse the same paths.
 * Set the root while no other thread is looking anything up.
 */
#include "engine/resources/Resources.h"

#include <filesystem>

#include "engine/files/Files.h"

namespace engine {

namespace {

struct ResourceState {
  std::string root = "content";
};

ResourceState& ResourceConfig() {
  static ResourceState state;
  return state;
}

}  // namespace

// Trailing slashes go, so "content/" and "content" give the same file names and cache keys; a lone
// "/" stays.
void Resources::SetContentRoot(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  ResourceConfig().root = std::move(directory);
}

const std::string& Resources::ContentRoot() { return ResourceConfig().root; }

void Resources::CheckPath(const std::string& path) {
  if (path.empty()) throw ResourcePathError("resource path is empty");
  if (path.front() == '/' || path.front() == '\\') {
    throw ResourcePathError("resource path \"" + path + "\" is absolute; paths are relative to the content folder");
  }
  if (path.find('\0') != std::string::npos) throw ResourcePathError("resource path contains a NUL character");
  // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b" passes.
  // Both slash kinds separate segments on every platform.
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    std::string_view segment(path.data() + start, (end == std::string::npos ? path.size() : end) - start);
    if (segment == "..") {
      throw ResourcePathError("resource path \"" + path + "\" leaves the content folder (\"..\" is not allowed)");
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

std::string Resources::Locate(const std::string& path, std::initializer_list<const char*> extensions) {
  CheckPath(path);
  std::error_code error;
  for (const char* extension : extensions) {
    std::string file = ResourceConfig().root + "/" + path + extension;
    // With the error code overload, a file system error counts as not found and the next extension
    // is tried.
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return {};
}

bool Resources::LoadText(const std::string& path, std::string& text) {
  std::string file = Locate(path, {".json", ".txt"});
  if (file.empty()) return false;
  text = Files::ReadAll(file);
  return true;
}

}  // namespace engine
