#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FieldReader;

// A screen element's rectangle, placed inside its parent's (or the screen's) rectangle. Coordinates
// grow right and down. The anchors are fractions of the parent; with both anchors equal the element
// keeps its size, with them apart it stretches. `position` moves the pivot away from the anchors and
// `size` is added to the anchors' span, both in reference units (CanvasScaler).
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100, 100};

  // Template fields: "anchorMin", "anchorMax", "anchor" (both at once), "pivot", "position", "size".
  void ReadFields(FieldReader& fields);

  // Where the element is on screen now, in pixels. Worked out from the parent chain on each call; it
  // allocates nothing.
  Rect ScreenRect() const;
  // The parent's rectangle (the screen when no parent has a RectTransform).
  Rect ParentRect() const;
  // Places `child` inside `parent` by these rules; the core of ScreenRect.
  Rect Place(const Rect& parent, float scale) const;
};

}  // namespace engine
