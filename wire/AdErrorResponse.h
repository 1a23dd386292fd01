#pragma once

#include <cstdint>
#include <string>

namespace wire {

// What a failed load or show of an ad reports: the network's own error code and text.
struct AdErrorResponse {
  std::int32_t code = 0;
  std::string message;

  template <class V>
  void Fields(V& v) {
    v("code", code);
    v("message", message);
  }
};

}  // namespace wire
