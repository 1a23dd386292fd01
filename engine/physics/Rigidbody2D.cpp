/*
 * Holds a component's motion settings and keeps them in agreement with its Box2D body. Setters
 * store a value and write it through when a body exists; otherwise CreateBody picks it up, and
 * DestroyBody saves the velocities for the next body. Around a step, PullTransform carries outside
 * moves into the body and PushTransform carries the result back, both relying on the last synced
 * pose. For moving bodies MovePosition records a target, which BeginMove turns into a velocity and
 * EndMove clears.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/FieldReader.h"

namespace engine {

namespace {
// Lower bound applied by SetMass, which keeps AddForce's division finite: SetMass(0) stores
// 0.0001.
constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (_bodyType == type) return;
  _bodyType = type;
  if (!_body) return;
  // SetType makes Box2D recompute mass from the fixtures, so ApplyMass has to put the component's
  // mass back afterwards.
  _body->SetType(ToBox2D(type));
  _body->SetAwake(true);
  ApplyMass();
}

Vector2 Rigidbody2D::velocity() const { return _body ? FromB2(_body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  _velocity = velocity;
  if (_body) _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const { return _body ? _body->GetAngularVelocity() * kRad2Deg : _angularVelocity; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (_bodyType != RigidbodyType2D::Dynamic) return;
  if (!_body) {
    // Another component's enable hook may run before this one's: a force waits for the body and acts
    // over its first step, an impulse changes the velocity the body will start with.
    if (mode == ForceMode2D::Impulse) {
      // With mass 2, an impulse of 6 adds 3 to the starting velocity. The mass at the time of the
      // call counts; a later SetMass does not rescale it.
      _velocity += force / _mass;
    } else {
      _pendingForce += force;
    }
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    _body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    _body->ApplyForceToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_body) _body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
  _mass = std::max(mass, kMinMass);
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (!_body) return;
  _body->SetFixedRotation(freeze);  // recomputes mass from the fixtures
  // SetFixedRotation returns early when the flag is unchanged, so spin given to an already frozen
  // body is cleared here.
  if (freeze) _body->SetAngularVelocity(0);
  ApplyMass();
}

Vector2 Rigidbody2D::position() const {
  if (_body) return FromB2(_body->GetPosition());
  return gameObject() ? Vector2(transform().position()) : Vector2{};
}

float Rigidbody2D::rotation() const {
  if (_body) return _body->GetAngle() * kRad2Deg;
  return gameObject() ? transform().rotationZ() : 0.0f;
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (!_body) {
    if (gameObject()) {
      Vector3 p = transform().position();
      transform().SetPosition({position.x, position.y, p.z});
    }
    return;
  }
  // Velocity does not move a static body, so it jumps now. The new position is also recorded as
  // synced, which keeps PullTransform from taking it for a teleport.
  if (_bodyType == RigidbodyType2D::Static) {
    _body->SetTransform(ToB2(position), _body->GetAngle());
    Vector3 p = transform().position();
    transform().SetPosition({position.x, position.y, p.z});
    _syncedPosition = transform().position();
    return;
  }
  _hasMoveTarget = true;
  _moveTarget = position;
}

void Rigidbody2D::WakeUp() {
  if (_body) _body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }

const EnumTable<RigidbodyType2D>& RigidbodyType2DNames() {
  static const EnumTable<RigidbodyType2D> names{{"Dynamic", RigidbodyType2D::Dynamic},
                                                {"Kinematic", RigidbodyType2D::Kinematic},
                                                {"Static", RigidbodyType2D::Static},
                                                {"dynamic", RigidbodyType2D::Dynamic},
                                                {"kinematic", RigidbodyType2D::Kinematic},
                                                {"static", RigidbodyType2D::Static}};
  return names;
}

void Rigidbody2D::ReadFields(FieldReader& fields) {
  // Locals start from the current values, so a field the reader leaves alone keeps its setting.
  RigidbodyType2D type = _bodyType;
  float gravityScale = _gravityScale, mass = _mass;
  bool freeze = _freezeRotation;
  fields.ReadEnum("bodyType", type, RigidbodyType2DNames());
  fields.Read("gravityScale", gravityScale);
  fields.Read("mass", mass);
  fields.Read("freezeRotation", freeze);
  // The negated test refuses NaN along with zero and negatives.
  if (!(mass > 0)) fields.Fail("mass", "must be greater than 0");
  SetBodyType(type);
  SetGravityScale(gravityScale);
  SetMass(mass);
  SetFreezeRotation(freeze);
}

void Rigidbody2D::OnEnable() {
  CreateBody();
  World::Current().physics().AddBody(this);
}

void Rigidbody2D::OnDisable() { World::Current().physics().RemoveBody(this); }

void Rigidbody2D::CreateBody() {
  if (_body) return;
  const Transform& t = transform();
  b2BodyDef def;
  def.type = ToBox2D(_bodyType);
  _syncedPosition = t.position();
  _syncedRotation = t.rotationZ();
  def.position = ToB2(_syncedPosition);
  def.angle = _syncedRotation * kDeg2Rad;
  def.linearVelocity = ToB2(_velocity);
  def.angularVelocity = _angularVelocity * kDeg2Rad;
  def.gravityScale = _gravityScale;
  def.fixedRotation = _freezeRotation;
  def.allowSleep = false;
  def.awake = true;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  _body = World::Current().physics().box2d().CreateBody(&def);
  _massDirty = true;
  ApplyMass();
  // Box2D clears forces after a step, so this acts once; resetting the stored force keeps a later
  // body from receiving it again.
  if (_pendingForce != Vector2{}) {
    _body->ApplyForceToCenter(ToB2(_pendingForce), true);
    _pendingForce = {};
  }
}

void Rigidbody2D::DestroyBody() {
  if (!_body) return;
  // Velocities must be read before the body goes, so that re-enabling resumes at the same speed.
  _velocity = FromB2(_body->GetLinearVelocity());
  _angularVelocity = _body->GetAngularVelocity() * kRad2Deg;
  _body->GetWorld()->DestroyBody(_body);
  _body = nullptr;
  _hasMoveTarget = false;
}

void Rigidbody2D::ApplyMass() {
  _massDirty = false;
  if (!_body || _body->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from the fixtures' areas; the component's mass wins, keeping the shape of the
  // inertia the fixtures give.
  _body->ResetMassData();
  b2MassData data;
  _body->GetMassData(&data);
  if (data.mass > 0) {
    // If the fixtures weigh 4 with inertia 2 and the component's mass is 1, inertia becomes 2 *
    // 1/4 = 0.5.
    data.I *= _mass / data.mass;
  } else {
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = _mass;
  _body->SetMassData(&data);
}

void Rigidbody2D::PullTransform() {
  const Transform& t = transform();
  Vector2 p = t.position();
  float r = t.rotationZ();
  if (p == _syncedPosition && r == _syncedRotation) return;
  _body->SetTransform(ToB2(p), r * kDeg2Rad);
  _body->SetAwake(true);
  _syncedPosition = p;
  _syncedRotation = r;
}

void Rigidbody2D::PushTransform() {
  Transform& t = transform();
  const b2Vec2& p = _body->GetPosition();
  Vector3 current = t.position();
  if (current.x != p.x || current.y != p.y) t.SetPosition({p.x, p.y, current.z});
  float degrees = _body->GetAngle() * kRad2Deg;
  if (degrees != _syncedRotation) t.SetRotationZ(degrees);
  // Read back from the transform, not copied from the body, so rounding in its setters cannot look
  // like a teleport to PullTransform's exact comparison.
  _syncedPosition = t.position();
  _syncedRotation = t.rotationZ();
}

void Rigidbody2D::BeginMove(float dt) {
  if (!_hasMoveTarget || dt <= 0) return;
  _velocityBeforeMove = FromB2(_body->GetLinearVelocity());
  // The speed that covers the gap in one step: 0.1 m with dt 0.02 gives 5 m/s. Box2D then sweeps
  // and collides the body as usual.
  _body->SetLinearVelocity(ToB2((_moveTarget - FromB2(_body->GetPosition())) / dt));
}

void Rigidbody2D::EndMove() {
  if (!_hasMoveTarget) return;
  _hasMoveTarget = false;
  // Box2D limits travel per step and rounds, so a kinematic body is put exactly on target. A
  // dynamic one stays where collisions left it. Both then get back the velocity they had before
  // the move.
  if (_bodyType == RigidbodyType2D::Kinematic) _body->SetTransform(ToB2(_moveTarget), _body->GetAngle());
  _body->SetLinearVelocity(ToB2(_velocityBeforeMove));
}

}  // namespace engine
