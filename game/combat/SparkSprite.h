#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawableComponent.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::BehaviorItems {

// A burst of rays around its object: hit sparks and the muzzle flash. The fan is centred on the object's
// world rotation (0 = +x), whatever its facing, so a flash turned to the shot's angle points along it;
// its size grows with the object's scale.
//
// Template fields: "color", "radius", "rays", "spread" (degrees each side of +x; 180 = all round),
// "sortingLayer", "sortingOrder".
class SparkSprite : public engine::DrawableComponent {
 public:
  engine::Color color{1.0f, 0.85f, 0.3f, 1.0f};
  float radius = 0.4f;
  int rays = 8;
  float spread = 180.0f;

  void ReadFields(engine::FieldReader& fields);
  void Draw(engine::RenderContext& context) override;
};

}  // namespace Grimwick::BehaviorItems
