/*
 * Registers the physics component classes under the string names templates use; each name is a
 * literal separate from its class, so renaming a class leaves its template name unchanged.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::Register<CapsuleCollider2D>("CapsuleCollider2D");
}

}  // namespace engine
