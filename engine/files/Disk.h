#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace engine {

// What the background writer does to files, behind one seam so a test can give it a disk that stalls or
// fails. Both calls throw FileError and may block for as long as the disk takes.
class Disk {
 public:
  virtual ~Disk() = default;
  // Replaces `path` whole, as Files::WriteAtomically does.
  virtual void Replace(const std::string& path, std::string_view bytes, mode_t mode) = 0;
  // Adds whole lines to the end of `path`, as Files::AppendLines does.
  virtual void Append(const std::string& path, std::string_view bytes, mode_t mode) = 0;
};

}  // namespace engine
