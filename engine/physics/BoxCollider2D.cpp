#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/templates/FieldReader.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  if (_size == size) return;
  _size = size;
  Invalidate();
}

void BoxCollider2D::ReadFields(FieldReader& fields) {
  Collider2D::ReadFields(fields);
  Vector2 size = _size;
  fields.Read("size", size);
  if (size.x < 0 || size.y < 0) fields.Fail("size", "must not be negative");
  SetSize(size);
}

void BoxCollider2D::BuildShapes(const ColliderPlacement& p) {
  AddBox(p.center, {_size.x * p.scale.x * 0.5f, _size.y * p.scale.y * 0.5f}, p.angle);
}

}  // namespace engine
