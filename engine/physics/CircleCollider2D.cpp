/*
 * Builds one circle fixture; a negative radius is reported through Fail when read from fields, but
 * SetRadius clamps it to zero.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/templates/FieldReader.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) { Change(_radius, std::max(0.0f, radius)); }

void CircleCollider2D::ReadFields(FieldReader& fields) {
  Collider2D::ReadFields(fields);
  float radius = _radius;
  fields.Read("radius", radius);
  if (radius < 0) fields.Fail("radius", "must not be negative");
  SetRadius(radius);
}

void CircleCollider2D::BuildShapes(const ColliderPlacement& p) {
  // Radius 0.5 at scale (2, 3) gives 1.5.
  AddCircle(p.center, _radius * std::max(p.scale.x, p.scale.y));
}

}  // namespace engine
