#pragma once

#include "engine/files/Disk.h"

namespace engine {

// The real disk: the folder of a file is made when missing (a first start has no data folder yet), then
// the file is written through Files.
class SystemDisk : public Disk {
 public:
  void Replace(const std::string& path, std::string_view bytes, mode_t mode) override;
  void Append(const std::string& path, std::string_view bytes, mode_t mode) override;
};

}  // namespace engine
