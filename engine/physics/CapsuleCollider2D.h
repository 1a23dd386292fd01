#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box between two end circles: `size` is the whole extent, the circles' diameter is its short side
// across `direction`. A capsule no longer than it is wide is a single circle.
class CapsuleCollider2D : public Collider2D {
 public:
  CapsuleCollider2D() = default;

  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);
  CapsuleDirection2D direction() const { return _direction; }
  void SetDirection(CapsuleDirection2D direction);

  void ReadFields(FieldReader& fields);

 protected:
  void BuildShapes(const ColliderPlacement& placement) override;

 private:
  Vector2 _size{0.5f, 1};
  CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

}  // namespace engine
