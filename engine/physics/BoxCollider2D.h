/*
 * A collider made of a single box whose stored size is unscaled; the placement's scale is applied
 * at each build.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;

  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);

  void ReadFields(FieldReader& fields);

 protected:
  void BuildShapes(const ColliderPlacement& placement) override;

 private:
  Vector2 _size{1, 1};
};

}  // namespace engine
