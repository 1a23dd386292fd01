#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file that could not be read or written. The message names the path and the system's reason;
// `Code()` is the errno value, so a caller can tell a missing file (ENOENT) from one it may not read.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& message, int code) : std::runtime_error(message), _code(code) {}
  int Code() const { return _code; }

 private:
  int _code;
};

}  // namespace engine
