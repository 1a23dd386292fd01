#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// The current world's physics queries and settings, for game code.
class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;

  // Up to `maxHits` colliders along the ray, nearest first, triggers included. `direction` need not be
  // unit length. Returns the number written.
  static int Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int maxHits,
                     int layerMask = kAllLayers);
  // Colliders touching the shape (triggers included), each once, into `results`; returns the count.
  static int OverlapCircle(Vector2 point, float radius, Collider2D** results, int maxResults, int layerMask = kAllLayers);
  static int OverlapBox(Vector2 point, Vector2 size, float angleDegrees, Collider2D** results, int maxResults,
                        int layerMask = kAllLayers);
  static int OverlapPoint(Vector2 point, Collider2D** results, int maxResults, int layerMask = kAllLayers);

  // Layers are GameObject::layer(), 0 to 31.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
};

}  // namespace engine
