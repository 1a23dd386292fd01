#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a behaviour hears about a contact between two solid colliders. Seen from the receiving side:
// `collider`, `rigidbody` and `gameObject` are the incoming (other) side, `otherCollider` and
// `otherRigidbody` the receiver's own. A pointer is null when there is no such part, or when it was
// destroyed before the contact was delivered (an exit after a Destroy).
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;
  // World points of first touch (Box2D's manifold holds at most two) and the normal pointing from the
  // incoming collider towards the receiver's.
  Vector2 points[2];
  int pointCount = 0;
  Vector2 normal;
  // Velocity of `rigidbody` minus that of `otherRigidbody` at first touch (a missing body counts as still).
  Vector2 relativeVelocity;
};

}  // namespace engine
