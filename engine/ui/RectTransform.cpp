/*
 * Works out a pixel rectangle on demand by climbing to the nearest ancestor with a RectTransform,
 * whose own rectangle is found the same way, until CanvasScaler's screen rectangle ends the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

void RectTransform::ReadFields(FieldReader& fields) {
  // Read before the two separate anchors, so an "anchorMin" or "anchorMax" given beside it
  // overrides that side.
  if (fields.Has("anchor")) {
    fields.Read("anchor", anchorMin);
    anchorMax = anchorMin;
  }
  fields.Read("anchorMin", anchorMin);
  fields.Read("anchorMax", anchorMax);
  fields.Read("pivot", pivot);
  fields.Read("position", position);
  fields.Read("size", size);
}

Rect RectTransform::Place(const Rect& parent, float scale) const {
  const float minX = parent.x + parent.width * anchorMin.x;
  const float maxX = parent.x + parent.width * anchorMax.x;
  const float minY = parent.y + parent.height * anchorMin.y;
  const float maxY = parent.y + parent.height * anchorMax.y;
  Rect r;
  r.width = (maxX - minX) + size.x * scale;
  r.height = (maxY - minY) + size.y * scale;
  // A negative size can exceed the anchors' span: a span of 100 with -120 gives -20, held at 0.
  if (r.width < 0) r.width = 0;
  if (r.height < 0) r.height = 0;
  // With a span from 0 to 200, pivot 0.5 and no position, the pivot lands at 100; a width of 80
  // then starts at 60.
  const float pivotX = minX + (maxX - minX) * pivot.x + position.x * scale;
  const float pivotY = minY + (maxY - minY) * pivot.y + position.y * scale;
  r.x = pivotX - r.width * pivot.x;
  r.y = pivotY - r.height * pivot.y;
  return r;
}

Rect RectTransform::ParentRect() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (const auto* rect = t->gameObject()->GetComponent<RectTransform>()) return rect->ScreenRect();
  }
  return CanvasScaler::ScreenRect();
}

Rect RectTransform::ScreenRect() const { return Place(ParentRect(), CanvasScaler::Factor()); }

}  // namespace engine
