#pragma once

#include <stdexcept>

namespace engine {

// Animation data (a graph or a skeleton) that cannot be used; the message names the file and the place.
class AnimationDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
