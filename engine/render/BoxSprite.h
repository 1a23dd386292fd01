#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawableComponent.h"

namespace engine {

class FieldReader;

// A filled rectangle in world units centred on its object (plus an offset), following the object's
// scale: level geometry such as floors, walls and ledges before there is art for them.
class BoxSprite : public DrawableComponent {
 public:
  Vector2 size{1, 1};
  Vector2 offset;
  Color color{0.35f, 0.4f, 0.45f, 1.0f};

  void Draw(RenderContext& context) override;
  // Template fields: "size", "offset", "color", "sortingLayer", "sortingOrder".
  void ReadFields(FieldReader& fields);
};

}  // namespace engine
