#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawableComponent.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::BehaviorItems {

// A bar drawn in world space over its object: a back and, inside it, a fill for a share from 0 to 1.
// World units and unscaled, so it keeps its size whichever way its holder faces. The bars of the game
// (a fighter's health, a prison's rescue time) differ only in what the share is and when they show.
//
// Template fields: "size" ([w, h], world units), "offset", "backColor", "fillColor", "sortingLayer",
// "sortingOrder".
class WorldBar : public engine::DrawableComponent {
 public:
  engine::Vector2 size;
  engine::Vector2 offset;
  engine::Color backColor;
  engine::Color fillColor;

 protected:
  WorldBar(engine::Vector2 size_, engine::Vector2 offset_, engine::Color back, engine::Color fill)
      : size(size_), offset(offset_), backColor(back), fillColor(fill) {}

  // Reads the bar's look; every field is checked before any is kept, so a refused record leaves the bar
  // as it was.
  void ReadBarFields(engine::FieldReader& fields);
  void DrawBar(engine::RenderContext& context, float fraction, float opacity) const;
};

}  // namespace Grimwick::BehaviorItems
