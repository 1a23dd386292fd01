#pragma once

namespace engine {

// Makes "Rigidbody2D", "BoxCollider2D", "CircleCollider2D" and "CapsuleCollider2D" known to templates.
void RegisterPhysicsComponents();

}  // namespace engine
