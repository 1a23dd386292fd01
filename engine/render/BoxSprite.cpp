/*
 * Draws one solid rectangle, worked out afresh from the transform on each call; the template
 * fields feed the same members that Draw reads.
 */
#include "engine/render/BoxSprite.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void BoxSprite::Draw(RenderContext& context) {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  // The absolute value keeps both halves non-negative under a mirrored scale: size 2 at scale -3
  // gives 3, so min stays below max.
  const Vector2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  const Vector2 center = Vector2(t.TransformPoint(Vector3(offset)));
  context.FillRect(center - half, center + half, color);
}

void BoxSprite::ReadFields(FieldReader& fields) {
  fields.Read("size", size);
  fields.Read("offset", offset);
  fields.Read("color", color);
  if (size.x < 0 || size.y < 0) fields.Fail("size", "must not be negative");
  ReadSortingFields(fields);
}

}  // namespace engine
