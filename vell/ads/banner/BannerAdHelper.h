#pragma once

#include <memory>

#include "vell/ads/model/MessageHelper.h"
#include "vell/ads/model/Vector2.h"
#include "vell/core/IMessageBridge.h"

namespace Vell::Internal {

// A banner's geometry as the host wants it: the top-left corner in view pixels. Changing the anchor or
// the size keeps the anchored point where it was.
class BannerAdHelper {
 public:
  BannerAdHelper(std::shared_ptr<IMessageBridge> bridge, MessageHelper helper, std::int32_t width, std::int32_t height);

  bool IsLoaded();
  void Load();
  void SetIsVisible(bool visible);
  void SetPositionTopLeft(Vector2 position);
  void SetAnchor(Vector2 anchor);
  void SetPosition(Vector2 position);
  void SetSize(Vector2 size);

  Vector2 Anchor() const { return _anchor; }
  Vector2 TopLeft() const { return _position; }
  Vector2 Size() const { return _size; }

 private:
  std::shared_ptr<IMessageBridge> _bridge;
  MessageHelper _helper;
  Vector2 _anchor;
  Vector2 _position;
  Vector2 _size;
};

}  // namespace Vell::Internal
