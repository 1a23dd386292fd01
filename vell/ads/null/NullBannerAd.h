#pragma once

#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/null/NullAd.h"

namespace Vell {

// Keeps the layout a real banner would have (the same arithmetic as the banner helper, the position
// as a top-left corner) and shows nothing.
class NullBannerAd : public NullAd, public virtual IBannerAd {
 public:
  void SetIsVisible(bool visible) override { _visible = visible; }
  void SetAnchor(Vector2 anchor) override;
  void SetPosition(Vector2 position) override;
  void SetSize(Vector2 size) override;

  bool IsVisible() const { return _visible; }
  Vector2 Anchor() const { return _anchor; }
  Vector2 TopLeft() const { return _position; }
  Vector2 Size() const { return _size; }

 private:
  bool _visible = false;
  Vector2 _anchor;
  Vector2 _position;
  Vector2 _size;
};

}  // namespace Vell
