#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() { SetSortingLayer("UI", 0); }

void Graphic::ReadGraphicFields(FieldReader& fields) {
  fields.Read("color", color);
  fields.Read("raycastTarget", raycastTarget);
  ReadSortingFields(fields);
}

void Graphic::Awake() { _rect = gameObject()->GetComponent<RectTransform>(); }

Rect Graphic::ScreenRect() const {
  const RectTransform* rect = _rect ? _rect : gameObject()->GetComponent<RectTransform>();
  return rect ? rect->ScreenRect() : CanvasScaler::ScreenRect();
}

Color Graphic::DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

}  // namespace engine
