#pragma once

#include <cstdint>

namespace wire {

// The host's answer to "Platform_getViewSize", in pixels.
struct ViewSizeResponse {
  std::int32_t width = 0;
  std::int32_t height = 0;

  template <class V>
  void Fields(V& v) {
    v("width", width);
    v("height", height);
  }
};

}  // namespace wire
