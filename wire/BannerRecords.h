#pragma once

#include <cstdint>
#include <string>

namespace wire {

// The records every network's banners speak: creation, the size the host gives a banner size value,
// and the placement (top-left corner, pixels, y down) and size the library sets.
struct CreateBannerAdRequest {
  std::string adId;
  std::int32_t adSize = 0;

  template <class V>
  void Fields(V& v) {
    v("adId", adId);
    v("adSize", adSize);
  }
};

struct GetBannerAdSizeResponse {
  std::int32_t width = 0;
  std::int32_t height = 0;

  template <class V>
  void Fields(V& v) {
    v("width", width);
    v("height", height);
  }
};

struct SetPositionTopLeftRequest {
  std::int32_t x = 0;
  std::int32_t y = 0;

  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
  }
};

struct SetSizeRequest {
  std::int32_t width = 0;
  std::int32_t height = 0;

  template <class V>
  void Fields(V& v) {
    v("width", width);
    v("height", height);
  }
};

}  // namespace wire
