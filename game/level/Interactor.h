#pragma once

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace Grimwick::Controller {

// Who is behind a collider that touches a door or an elevator stop.
class Interactor {
 public:
  Interactor() = delete;

  // The object of the physics body the collider is attached to, or null (a static collider).
  static engine::GameObject* BodyObject(engine::Collider2D* collider);
  // The same, but only for a body that carries an interactable list (a character able to use doors
  // and elevators); null for bullets, props and anything else.
  static engine::GameObject* Person(engine::Collider2D* collider);
};

}  // namespace Grimwick::Controller
