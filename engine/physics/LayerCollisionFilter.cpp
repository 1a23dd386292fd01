/*
 * Keeps a symmetric table of layer pairs as bit masks and consults it when Box2D asks whether two
 * fixtures may touch. Layers passed in by callers throw when out of range; those read from objects
 * fall back to 0, which keeps index and shift valid.
 */
#include "engine/physics/LayerCollisionFilter.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
void CheckLayer(int layer) {
  if (layer < 0 || layer >= LayerCollisionFilter::kLayerCount) {
    throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
  }
}

int LayerOf(b2Fixture* fixture) {
  auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
  if (!collider || !collider->gameObject()) return 0;
  int layer = collider->gameObject()->layer();
  return layer >= 0 && layer < LayerCollisionFilter::kLayerCount ? layer : 0;
}
}  // namespace

LayerCollisionFilter::LayerCollisionFilter() {
  for (auto& m : _mask) m = ~0u;
}

void LayerCollisionFilter::Ignore(int layerA, int layerB, bool ignore) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  // Both rows change together, so argument order never matters: ignoring 3 and 5 clears bit 5 of
  // _mask[3] and bit 3 of _mask[5].
  const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (ignore) {
    _mask[layerA] &= ~bitB;
    _mask[layerB] &= ~bitA;
  } else {
    _mask[layerA] |= bitB;
    _mask[layerB] |= bitA;
  }
}

bool LayerCollisionFilter::IsIgnored(int layerA, int layerB) const {
  CheckLayer(layerA);
  CheckLayer(layerB);
  return (_mask[layerA] & (1u << layerB)) == 0;
}

bool LayerCollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // Box2D's own category and group rules come first; the layer table can only forbid further
  // pairs.
  if (!b2ContactFilter::ShouldCollide(fixtureA, fixtureB)) return false;
  return (_mask[LayerOf(fixtureA)] & (1u << LayerOf(fixtureB))) != 0;
}

}  // namespace engine
