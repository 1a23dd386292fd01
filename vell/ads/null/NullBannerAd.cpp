/*
 * Recomputes the stored top-left corner through BannerGeometry on each layout change.
 */
#include "vell/ads/null/NullBannerAd.h"

#include "vell/ads/banner/BannerGeometry.h"

namespace Vell {

void NullBannerAd::SetAnchor(Vector2 anchor) {
  // Needs the old anchor, so _anchor is replaced only afterwards.
  _position = BannerGeometry::TopLeftForAnchor(_position, _anchor, anchor, _size);
  _anchor = anchor;
}

void NullBannerAd::SetPosition(Vector2 position) {
  _position = BannerGeometry::TopLeftForPosition(position, _anchor, _size);
}

void NullBannerAd::SetSize(Vector2 size) {
  // Needs the old and the new size, so _size is replaced last.
  _position = BannerGeometry::TopLeftForSize(_position, _anchor, _size, size);
  _size = size;
}

}  // namespace Vell
