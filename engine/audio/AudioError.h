#pragma once

#include <stdexcept>

namespace engine {

// A sound that cannot be found or read. The message names the resource or file and what is wrong.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
