#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class FieldReader;
class PhysicsWorld;
class Rigidbody2D;

// Where a collider's shapes sit on the body they are attached to: a centre and angle in the body's
// frame and the absolute scale of the collider's object.
struct ColliderPlacement {
  Vector2 center;
  float angle = 0;  // radians
  Vector2 scale{1, 1};
};

// Base of the 2D colliders: one or more Box2D fixtures on the body of the closest live Rigidbody2D on
// the object or an ancestor, or on a static body of its own when there is none. Sizes follow the
// absolute lossy scale; a negative x scale mirrors the offset, so a fighter's zones turn with it.
// Fixtures are (re)built by the physics world at its next safe point after any change.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  float friction() const { return _friction; }
  void SetFriction(float friction);

  // The body's owner this collider is attached to, or null (static, or not yet built). A collider
  // switched off keeps naming the body it left until its exits have been handed out, so receivers can
  // tell whose collider left.
  Rigidbody2D* attachedRigidbody() const;
  // World axis-aligned box around the shapes; empty (zero size at the object) while not built.
  Rect bounds() const;
  bool OverlapPoint(Vector2 point) const;

  void ReadFields(FieldReader& fields);

  int FixtureCount() const { return _fixtureCount; }
  b2Fixture* Fixture(int index) const { return _fixtures[index]; }

 protected:
  Collider2D() = default;

  void OnEnable() override;
  void OnDisable() override;

  // Subclasses add their shapes in the body's frame.
  virtual void BuildShapes(const ColliderPlacement& placement) = 0;
  void AddBox(Vector2 center, Vector2 halfExtents, float angle);
  void AddCircle(Vector2 center, float radius);
  // Marks the fixtures for rebuilding at the next safe point.
  void Invalidate();
  // Sets a shape setting; the fixtures are rebuilt only when it really changed.
  template <class T>
  void Change(T& setting, const T& value) {
    if (setting == value) return;
    setting = value;
    Invalidate();
  }
  // Reads a size field of the template (its default being `size`); a negative extent is an error.
  static Vector2 ReadSize(FieldReader& fields, const char* field, Vector2 size);

 private:
  friend class PhysicsWorld;
  friend class ContactRouter;

  static constexpr int kMaxFixtures = 3;

  void Build(b2Body* body, Rigidbody2D* rigidbody, bool ownsBody);
  // Removes the fixtures (and the own static body). Box2D reports the ends of their contacts while
  // doing so; the router only buffers them.
  void Teardown();
  ColliderPlacement ComputePlacement() const;
  bool PlacementChanged() const;
  // Whether a transform the placement is worked out from changed since the last look (`_looked`).
  bool MovedSinceLooked() const;

  bool _isTrigger = false;
  Vector2 _offset;
  float _friction = 0.4f;

  b2Body* _body = nullptr;
  bool _ownsBody = false;
  Rigidbody2D* _rigidbody = nullptr;
  Ref<Rigidbody2D> _leftRigidbody;  // the body of the last teardown, for exits still to be told
  b2Fixture* _fixtures[kMaxFixtures] = {nullptr, nullptr, nullptr};
  int _fixtureCount = 0;
  ColliderPlacement _placement;
  std::uint64_t _looked = 0;      // Transform::Changes() when the placement was last compared
  std::uint64_t _bodyLooked = 0;  // the same for the position of the collider's own static body
  bool _dirtyQueued = false;
  std::int32_t _slot = -1;  // index in the physics world's collider list while live
  // The contact router's pairs this collider is part of, linked through the pairs themselves (the
  // router's indices), so a collider meeting a whole crowd at once needs no storage of its own.
  std::int32_t _pairHead = -1;
  std::int32_t _pairCount = 0;
};

}  // namespace engine
