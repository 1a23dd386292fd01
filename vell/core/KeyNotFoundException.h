#pragma once

#include <stdexcept>

namespace Vell {

// A lookup in one of the library's fixed tables found nothing under that key.
class KeyNotFoundException : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace Vell
