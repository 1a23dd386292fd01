#pragma once

namespace engine {

// The world's 2D physics (Box2D). Placeholder until the physics module lands.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One fixed step, then delivery of the contacts it produced.
  void Step(float dt);
};

}  // namespace engine
