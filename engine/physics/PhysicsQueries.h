#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Ray casts and overlap tests over the Box2D world into the caller's buffers. Box2D reports fixtures
// in no particular order and once per fixture; the hits are gathered in buffers kept between calls,
// then merged per collider, sorted and truncated, so a probe allocates nothing once warm.
class PhysicsQueries {
 public:
  explicit PhysicsQueries(b2World& world);

  int Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int maxHits, int layerMask);
  int OverlapCircle(Vector2 point, float radius, Collider2D** results, int maxResults, int layerMask);
  int OverlapBox(Vector2 point, Vector2 size, float angleDegrees, Collider2D** results, int maxResults, int layerMask);
  int OverlapPoint(Vector2 point, Collider2D** results, int maxResults, int layerMask);

 private:
  class RayCollector;
  class MaskedRay;
  class AabbCollector;

  // Fills _fixtures with every fixture whose box meets `box` (or a hair around `point`).
  void CollectFixtures(const b2AABB& box);
  void CollectFixturesAt(Vector2 point);
  int OverlapShape(const b2Shape& shape, const b2AABB& box, Collider2D** results, int maxResults, int layerMask);
  int CopyColliders(Collider2D** results, int maxResults);

  b2World& _world;
  std::vector<RaycastHit2D> _hits;
  std::vector<b2Fixture*> _fixtures;
  std::vector<Collider2D*> _colliders;
};

}  // namespace engine
