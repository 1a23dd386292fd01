#pragma once

#include "vell/ads/model/IAd.h"
#include "vell/ads/model/Vector2.h"

namespace Vell {

// A banner stays on screen once shown. Anchor is the point of the banner (fractions of its own size)
// that Position puts on the screen; Position and Size are screen pixels, in the layer's own convention.
// The setters may be called at any time, loaded or not, attached or not: the last values win and are
// applied once there is something to apply them to. Nothing loaded: a visible banner shows nothing
// until one of its units loads. Several banners may be visible at once (each format has its own).
class IBannerAd : public virtual IAd {
 public:
  virtual void SetIsVisible(bool visible) = 0;
  virtual void SetAnchor(Vector2 anchor) = 0;
  virtual void SetPosition(Vector2 position) = 0;
  virtual void SetSize(Vector2 size) = 0;
};

}  // namespace Vell
