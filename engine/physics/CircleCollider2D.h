#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// The radius follows the larger of the two scale axes.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;

  float radius() const { return _radius; }
  void SetRadius(float radius);

  void ReadFields(FieldReader& fields);

 protected:
  void BuildShapes(const ColliderPlacement& placement) override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
