/*
 * Turns anchor, position and size changes into a single top-left corner, sends it over the bridge
 * as JSON and remembers the geometry as the base for the next change.
 */
#include "vell/ads/banner/BannerAdHelper.h"

#include "engine/json/JsonRecord.h"
#include "vell/ads/banner/BannerGeometry.h"
#include "vell/core/Utils.h"
#include "wire/BannerRecords.h"

namespace Vell::Internal {

BannerAdHelper::BannerAdHelper(std::shared_ptr<IMessageBridge> bridge, MessageHelper helper, std::int32_t width,
                               std::int32_t height)
    : _bridge(std::move(bridge)),
      _helper(std::move(helper)),
      _size{static_cast<float>(width), static_cast<float>(height)} {}

bool BannerAdHelper::IsLoaded() { return Utils::ToBool(_bridge->Call(_helper.IsLoaded(), "")); }

void BannerAdHelper::Load() { _bridge->Call(_helper.Load(), ""); }

void BannerAdHelper::SetIsVisible(bool visible) { _bridge->Call(_helper.SetVisible(), Utils::ToString(visible)); }

void BannerAdHelper::SetPositionTopLeft(Vector2 position) {
  // The host gets whole pixels with the fraction cut off, while _position keeps the exact value,
  // so repeated moves do not add up rounding errors.
  wire::SetPositionTopLeftRequest request{static_cast<std::int32_t>(position.x), static_cast<std::int32_t>(position.y)};
  _bridge->Call(_helper.SetPosition(), engine::ToJson(request));
  _position = position;
}

void BannerAdHelper::SetAnchor(Vector2 anchor) {
  // With the corner at (100, 50), a size of 320 x 50 and the anchor going from (0, 0) to (0.5, 1),
  // the corner moves to (-60, 0).
  SetPositionTopLeft(BannerGeometry::TopLeftForAnchor(_position, _anchor, anchor, _size));
  _anchor = anchor;
}

void BannerAdHelper::SetPosition(Vector2 position) {
  SetPositionTopLeft(BannerGeometry::TopLeftForPosition(position, _anchor, _size));
}

void BannerAdHelper::SetSize(Vector2 size) {
  // Needs the old _size, which is therefore replaced last. Going from 320 x 50 to 300 x 250 with
  // anchor (0.5, 0.5) shifts the corner by (10, -100).
  SetPositionTopLeft(BannerGeometry::TopLeftForSize(_position, _anchor, _size, size));
  wire::SetSizeRequest request{static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y)};
  _bridge->Call(_helper.SetSize(), engine::ToJson(request));
  _size = size;
}

}  // namespace Vell::Internal
