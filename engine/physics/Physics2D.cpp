/*
 * Forwards static calls to the physics of whichever world is current at that moment, so no state
 * is held here. Queries first build any queued colliders, so those added since the last step are
 * found.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A zero direction or a negative distance yields 0 hits.
int Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int maxHits,
                       int layerMask) {
  return World::Current().physics().Raycast(origin, direction, distance, results, maxHits, layerMask);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, Collider2D** results, int maxResults, int layerMask) {
  return World::Current().physics().OverlapCircle(point, radius, results, maxResults, layerMask);
}

// `size` is the full extent: (2, 1) reaches 1 and 0.5 either side of `point`.
int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angleDegrees, Collider2D** results, int maxResults,
                          int layerMask) {
  return World::Current().physics().OverlapBox(point, size, angleDegrees, results, maxResults, layerMask);
}

int Physics2D::OverlapPoint(Vector2 point, Collider2D** results, int maxResults, int layerMask) {
  return World::Current().physics().OverlapPoint(point, results, maxResults, layerMask);
}

// Fixtures on both layers are refiltered too, so existing contacts are judged again in the next
// step.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World::Current().physics().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return World::Current().physics().GetIgnoreLayerCollision(layerA, layerB);
}

Vector2 Physics2D::gravity() { return World::Current().physics().gravity(); }

void Physics2D::SetGravity(Vector2 gravity) { World::Current().physics().SetGravity(gravity); }

}  // namespace engine
