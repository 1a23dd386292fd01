#include "game/combat/SparkSprite.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

void SparkSprite::ReadFields(engine::FieldReader& fields) {
  fields.Read("color", color);
  fields.Read("radius", radius);
  fields.Read("rays", rays);
  fields.Read("spread", spread);
  ReadSortingFields(fields);
}

void SparkSprite::Draw(engine::RenderContext& context) {
  const engine::Transform& t = transform();
  engine::Vector3 p = t.position();
  engine::Vector2 centre{p.x, p.y};
  float base = t.rotationZ() * 3.14159265f / 180.0f;
  int count = rays < 1 ? 1 : rays;
  float arc = spread * 3.14159265f / 180.0f;
  // The size follows the object's scale (a heavy blow's spark is a scaled copy), never its facing.
  const float radius = this->radius * std::fabs(t.lossyScale().x);
  for (int i = 0; i < count; ++i) {
    float f = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
    float a = base + (f - 0.5f) * 2.0f * arc;
    // Alternate long and short rays so the burst reads as a spark, not a wheel.
    float r = (i % 2 == 0) ? radius : radius * 0.55f;
    engine::Vector2 dir{std::cos(a), std::sin(a)};
    context.DrawLine(centre + dir * (r * 0.25f), centre + dir * r, color);
  }
  context.DrawCircle(centre, radius * 0.18f, color);
}

}  // namespace Grimwick::BehaviorItems
