#pragma once

#include "vell/ads/model/Vector2.h"

namespace Vell {

// The top-left corner a banner must move to so that its anchored point stays put (or lands on a new
// position). One copy of the arithmetic for the real banners' helper and the null banner.
class BannerGeometry {
 public:
  static Vector2 TopLeftForAnchor(Vector2 topLeft, Vector2 oldAnchor, Vector2 newAnchor, Vector2 size) {
    return topLeft - (newAnchor - oldAnchor) * size;
  }
  static Vector2 TopLeftForPosition(Vector2 position, Vector2 anchor, Vector2 size) { return position - anchor * size; }
  static Vector2 TopLeftForSize(Vector2 topLeft, Vector2 anchor, Vector2 oldSize, Vector2 newSize) {
    return topLeft - (newSize - oldSize) * anchor;
  }
};

}  // namespace Vell
