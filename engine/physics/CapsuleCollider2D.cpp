/*
 * Builds a capsule as a box with a circle at each end, or as one circle when it is too short to
 * need a box. The setters only store values and queue a rebuild through Change; BuildShapes later
 * derives the geometry from the scaled size.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/FieldReader.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 size) {
  Change(_size, Vector2{std::max(0.0f, size.x), std::max(0.0f, size.y)});
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) { Change(_direction, direction); }

void CapsuleCollider2D::ReadFields(FieldReader& fields) {
  Collider2D::ReadFields(fields);
  const Vector2 size = ReadSize(fields, "size", _size);
  CapsuleDirection2D direction = _direction;
  fields.ReadEnum("direction", direction,
                  {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}});
  SetSize(size);
  SetDirection(direction);
}

void CapsuleCollider2D::BuildShapes(const ColliderPlacement& p) {
  const float w = _size.x * p.scale.x, h = _size.y * p.scale.y;
  const bool vertical = _direction == CapsuleDirection2D::Vertical;
  const float along = vertical ? h : w;    // length of the capsule
  const float across = vertical ? w : h;   // diameter of its ends
  const float radius = across * 0.5f;
  // A vertical capsule of scaled size 1 by 3 has radius 0.5 and half 1.0: circles 1.0 either side
  // of the centre, joined by a box 1 wide and 2 high.
  const float half = std::max(0.0f, along * 0.5f - radius);  // centre to each end circle
  if (half <= 0) {
    AddCircle(p.center, std::max(radius, along * 0.5f));
    return;
  }
  const float c = std::cos(p.angle), s = std::sin(p.angle);
  const Vector2 axis = vertical ? Vector2{-s, c} : Vector2{c, s};
  AddCircle(p.center + axis * half, radius);
  AddCircle(p.center - axis * half, radius);
  AddBox(p.center, vertical ? Vector2{radius, half} : Vector2{half, radius}, p.angle);
}

}  // namespace engine
