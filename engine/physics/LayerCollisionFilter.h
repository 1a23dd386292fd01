#pragma once

#include <cstdint>

#include <box2d/box2d.h>

namespace engine {

// Which object layers may touch each other (all of them, until told otherwise). Read live from the
// colliders' objects whenever Box2D pairs two fixtures.
class LayerCollisionFilter : public b2ContactFilter {
 public:
  static constexpr int kLayerCount = 32;

  LayerCollisionFilter();

  void Ignore(int layerA, int layerB, bool ignore);
  bool IsIgnored(int layerA, int layerB) const;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

 private:
  std::uint32_t _mask[kLayerCount];  // bit b of _mask[a]: layers a and b touch
};

}  // namespace engine
