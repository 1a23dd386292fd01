#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/FieldReader.h"

namespace engine {

namespace {
// Box2D refuses polygons thinner than its linear slop; a collider scaled to nothing keeps a sliver.
constexpr float kMinExtent = 0.005f;
// Re-deriving a child's placement each step goes through the parent chain in floats; changes below this
// are rounding, not movement, and must not rebuild the fixtures.
constexpr float kPlacementTolerance = 1e-4f;

Vector2 Rotate(Vector2 v, float radians) {
  if (radians == 0) return v;
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Near(float a, float b) { return std::fabs(a - b) <= kPlacementTolerance * std::max(1.0f, std::fabs(a)); }
}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::SetIsTrigger(bool trigger) { Change(_isTrigger, trigger); }

void Collider2D::SetOffset(Vector2 offset) { Change(_offset, offset); }

Vector2 Collider2D::ReadSize(FieldReader& fields, const char* field, Vector2 size) {
  fields.Read(field, size);
  if (size.x < 0 || size.y < 0) fields.Fail(field, "must not be negative");
  return size;
}

void Collider2D::SetFriction(float friction) {
  _friction = std::max(0.0f, friction);
  for (int i = 0; i < _fixtureCount; ++i) _fixtures[i]->SetFriction(_friction);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (_body) return _rigidbody;
  // Not built yet (added this frame): the body it is about to join.
  if (_slot >= 0) return gameObject() ? PhysicsWorld::FindLiveBody(gameObject()) : nullptr;
  // Switched off: the router drops a pair only after telling its exit, so while any is left the exit of
  // this collider is still to be told, or being told.
  return _pairCount == 0 ? nullptr : _leftRigidbody.Get();
}

Rect Collider2D::bounds() const {
  if (_fixtureCount == 0) {
    Vector2 p = gameObject() ? Vector2(transform().position()) : Vector2{};
    return {p.x, p.y, 0, 0};
  }
  // The shapes themselves, without the skin Box2D keeps round polygons.
  b2AABB box;
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  const b2Transform& xf = _body->GetTransform();
  for (int i = 0; i < _fixtureCount; ++i) {
    const b2Shape* shape = _fixtures[i]->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      for (int v = 0; v < polygon->m_count; ++v) {
        b2Vec2 p = b2Mul(xf, polygon->m_vertices[v]);
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
      }
    } else {
      b2AABB more;
      shape->ComputeAABB(&more, xf, 0);
      box.Combine(more);
    }
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  for (int i = 0; i < _fixtureCount; ++i) {
    if (_fixtures[i]->TestPoint(b2Vec2(point.x, point.y))) return true;
  }
  return false;
}

void Collider2D::ReadFields(FieldReader& fields) {
  bool trigger = _isTrigger;
  Vector2 offset = _offset;
  float friction = _friction;
  fields.Read("isTrigger", trigger);
  fields.Read("offset", offset);
  fields.Read("friction", friction);
  SetIsTrigger(trigger);
  SetOffset(offset);
  SetFriction(friction);
}

void Collider2D::OnEnable() { World::Current().physics().AddCollider(this); }

void Collider2D::OnDisable() { World::Current().physics().RemoveCollider(this); }

void Collider2D::Invalidate() {
  if (_slot >= 0) World::Current().physics().QueueBuild(this);
}

ColliderPlacement Collider2D::ComputePlacement() const {
  const Transform& own = transform();
  Vector3 lossy = own.lossyScale();
  ColliderPlacement p;
  p.scale = {std::fabs(lossy.x), std::fabs(lossy.y)};
  const GameObject* bodyOwner = _rigidbody && !_ownsBody ? _rigidbody->gameObject() : gameObject();
  if (bodyOwner == gameObject()) {
    // The body sits at this object's pivot: the signed scale mirrors the offset with the facing.
    p.center = {_offset.x * lossy.x, _offset.y * lossy.y};
    p.angle = 0;
  } else {
    const Transform& bodyTransform = bodyOwner->transform();
    Vector2 world = own.TransformPoint(Vector3(_offset));
    float bodyAngle = bodyTransform.rotationZ() * kDeg2Rad;
    p.center = Rotate(world - Vector2(bodyTransform.position()), -bodyAngle);
    p.angle = own.rotationZ() * kDeg2Rad - bodyAngle;
  }
  return p;
}

bool Collider2D::MovedSinceLooked() const {
  if (transform().ChangedSince(_looked)) return true;
  // A collider on a child of its body is placed relative to the body's object, which need not be above it.
  const GameObject* bodyOwner = _rigidbody && !_ownsBody ? _rigidbody->gameObject() : gameObject();
  return bodyOwner != gameObject() && bodyOwner->transform().ChangedSince(_looked);
}

bool Collider2D::PlacementChanged() const {
  ColliderPlacement now = ComputePlacement();
  return !Near(now.center.x, _placement.center.x) || !Near(now.center.y, _placement.center.y) ||
         !Near(now.angle, _placement.angle) || !Near(now.scale.x, _placement.scale.x) ||
         !Near(now.scale.y, _placement.scale.y);
}

void Collider2D::Build(b2Body* body, Rigidbody2D* rigidbody, bool ownsBody) {
  _body = body;
  _rigidbody = rigidbody;
  _leftRigidbody = nullptr;
  _ownsBody = ownsBody;
  _placement = ComputePlacement();
  BuildShapes(_placement);
}

void Collider2D::Teardown() {
  if (!_body) return;
  // A body switched off tears its colliders down before their own OnDisable runs, so this is the last
  // point at which the body they are leaving is known.
  _leftRigidbody = _rigidbody;
  // Box2D reports the end of each touching contact from inside DestroyFixture; the router buffers it.
  for (int i = 0; i < _fixtureCount; ++i) _body->DestroyFixture(_fixtures[i]);
  for (auto& f : _fixtures) f = nullptr;
  _fixtureCount = 0;
  if (_ownsBody) {
    _body->GetWorld()->DestroyBody(_body);
  } else if (_rigidbody) {
    _rigidbody->_massDirty = true;
  }
  _body = nullptr;
  _rigidbody = nullptr;
  _ownsBody = false;
}

namespace {
b2FixtureDef MakeDef(const b2Shape* shape, Collider2D* owner, float friction, bool trigger) {
  b2FixtureDef def;
  def.shape = shape;
  def.density = 1;
  def.friction = friction;
  def.isSensor = trigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
  return def;
}
}  // namespace

void Collider2D::AddBox(Vector2 center, Vector2 halfExtents, float angle) {
  if (!_body || _fixtureCount >= kMaxFixtures) return;
  b2PolygonShape shape;
  shape.SetAsBox(std::max(halfExtents.x, kMinExtent), std::max(halfExtents.y, kMinExtent), b2Vec2(center.x, center.y),
                 angle);
  b2FixtureDef def = MakeDef(&shape, this, _friction, _isTrigger);
  _fixtures[_fixtureCount++] = _body->CreateFixture(&def);
}

void Collider2D::AddCircle(Vector2 center, float radius) {
  if (!_body || _fixtureCount >= kMaxFixtures) return;
  b2CircleShape shape;
  shape.m_p.Set(center.x, center.y);
  shape.m_radius = std::max(radius, kMinExtent);
  b2FixtureDef def = MakeDef(&shape, this, _friction, _isTrigger);
  _fixtures[_fixtureCount++] = _body->CreateFixture(&def);
}

}  // namespace engine
