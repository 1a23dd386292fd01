#pragma once

namespace engine {

// The world's 2D physics (Box2D). Placeholder until the physics module lands.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One fixed step, then delivery of the contacts it produced.
  void Step(float dt);
  // Delivers contact exits caused since the last delivery (colliders or objects switched off); called by
  // the world once a frame, also while physics is frozen.
  void DeliverPending();
};

}  // namespace engine
