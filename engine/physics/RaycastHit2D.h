#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray cast. A ray that starts inside a collider hits it at distance 0 with the normal
// facing back along the ray, so probes that begin a hair inside the ground still find it.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast distance
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;  // the rigidbody's when there is one, else the collider's
};

}  // namespace engine
