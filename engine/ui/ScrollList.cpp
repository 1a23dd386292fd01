/*
 * Scrolls by shifting the content back from its recorded starting position by one clamped offset
 * in reference units. Drags and focus arrive in pixels, are divided by the canvas factor and end
 * in SetOffset. Start has to record the content's position before any scrolling, because SetOffset
 * rebuilds the position from that record.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollList::ReadFields(FieldReader& fields) {
  fields.ReadComponent("content", content);
  fields.Read("horizontal", horizontal);
}

void ScrollList::Start() {
  if (RectTransform* c = content.Get()) _contentStart = c->position;
  SetOffset(_offset);
}

ScrollList* ScrollList::Around(const GameObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    // A disabled list is passed over and the search goes on to an outer one.
    if (ScrollList* list = t->gameObject()->GetComponent<ScrollList>(); list && list->IsActiveAndEnabled()) return list;
  }
  return nullptr;
}

Rect ScrollList::ViewportRect() const {
  const auto* viewport = gameObject()->GetComponent<RectTransform>();
  return viewport ? viewport->ScreenRect() : CanvasScaler::ScreenRect();
}

float ScrollList::MaxOffset() const {
  const RectTransform* c = content.Get();
  if (!c) return 0;
  const Rect view = ViewportRect();
  // Only the sizes are used below, so the current scroll does not change the limit.
  const Rect inner = c->Place(view, CanvasScaler::Factor());
  const float scale = CanvasScaler::Factor();
  const float extra = horizontal ? inner.width - view.width : inner.height - view.height;
  // Content of 900 pixels in a view of 600 at factor 1.5 can scroll 200 units; content that fits
  // gives 0.
  return std::max(0.0f, extra / scale);
}

void ScrollList::SetOffset(float offset) {
  _offset = std::clamp(offset, 0.0f, MaxOffset());
  RectTransform* c = content.Get();
  if (!c) return;
  c->position = _contentStart;
  if (horizontal) {
    c->position.x -= _offset;
  } else {
    c->position.y -= _offset;
  }
}

void ScrollList::ScrollByPixels(Vector2 delta) {
  const float pixels = horizontal ? delta.x : delta.y;
  // Subtracted so the content follows the pointer: a drag of -30 pixels at factor 1.5 raises the
  // offset by 20.
  SetOffset(_offset - pixels / CanvasScaler::Factor());
}

void ScrollList::ScrollIntoView(const Rect& r) {
  const Rect view = ViewportRect();
  const float scale = CanvasScaler::Factor();
  const float start = horizontal ? r.x - view.x : r.y - view.y;
  const float end = horizontal ? (r.x + r.width) - (view.x + view.width) : (r.y + r.height) - (view.y + view.height);
  // Tested first, so a card sticking out at both ends is aligned by its start.
  if (start < 0) {
    SetOffset(_offset + start / scale);
  } else if (end > 0) {
    SetOffset(_offset + end / scale);
  }
}

}  // namespace engine
