/*
 * Turns a size into one box fixture: negative sides are clamped to zero when set, and halving
 * waits until BuildShapes, because AddBox takes half extents.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/templates/FieldReader.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) { Change(_size, Vector2{std::max(0.0f, size.x), std::max(0.0f, size.y)}); }

void BoxCollider2D::ReadFields(FieldReader& fields) {
  Collider2D::ReadFields(fields);
  SetSize(ReadSize(fields, "size", _size));
}

void BoxCollider2D::BuildShapes(const ColliderPlacement& p) {
  AddBox(p.center, {_size.x * p.scale.x * 0.5f, _size.y * p.scale.y * 0.5f}, p.angle);
}

}  // namespace engine
