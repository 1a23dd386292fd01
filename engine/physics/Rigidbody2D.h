#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/json/EnumTable.h"

class b2Body;

namespace engine {

class FieldReader;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// The names a body type is written with: capitalised in templates, lower case in animation graphs.
const EnumTable<RigidbodyType2D>& RigidbodyType2DNames();
enum class ForceMode2D { Force, Impulse };

// A Box2D body for its object. Colliders on the object and on descendants without a closer body attach
// to it. The body exists while the component is live; values set before that (forces included) are kept
// and applied when it is made. Bodies never sleep: a sleeping body stops updating its contacts, and fighters and the
// zones they stand in must keep seeing each other.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return _bodyType; }
  void SetBodyType(RigidbodyType2D type);

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  // Fixed by the component, whatever the colliders' areas (at least a small positive value).
  float mass() const { return _mass; }
  void SetMass(float mass);
  bool freezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);

  // The body's pose in the world (the transform's, until the body exists).
  Vector2 position() const;
  float rotation() const;  // degrees
  // Moves the body to `position` over the next physics step, sweeping through what lies between (a
  // kinematic platform carries what stands on it). Static bodies jump at once.
  void MovePosition(Vector2 position);
  void WakeUp();
  bool IsAwake() const;

  void ReadFields(FieldReader& fields);

  b2Body* body() const { return _body; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  void CreateBody();
  void DestroyBody();
  void ApplyMass();
  // Transform sync, run by the physics world around each step.
  void PullTransform();
  void PushTransform();
  void BeginMove(float dt);
  void EndMove();

  b2Body* _body = nullptr;
  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _gravityScale = 1;
  float _mass = 1;
  bool _freezeRotation = false;
  Vector2 _velocity;          // kept while there is no body
  float _angularVelocity = 0;  // degrees per second, ditto
  Vector2 _pendingForce;       // added while there is no body, for its first step

  // The transform pose last written to or read from the body, to see game code's teleports.
  Vector2 _syncedPosition;
  float _syncedRotation = 0;
  bool _hasMoveTarget = false;
  Vector2 _moveTarget;
  Vector2 _velocityBeforeMove;
  bool _massDirty = false;
  std::int32_t _slot = -1;  // index in the physics world's body list while live
};

}  // namespace engine
