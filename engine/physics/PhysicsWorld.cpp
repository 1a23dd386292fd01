#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRouter.h"
#include "engine/physics/LayerCollisionFilter.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody2D.h"

// Box2D times every phase of a step, and every island, for its profile record (b2World::GetProfile),
// reading the wall clock a dozen times per island: with a level's fighters each an island of its own
// that was a sixth of a headless level's time. Nothing here reads that profile, so the timer the
// library calls (through its own exported symbols, which the program's definitions take over) reads
// no clock and reports 0 ms. Defined in this file so that every program with physics links it.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
  std::int32_t slot = item->_slot;
  if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() || list[static_cast<std::size_t>(slot)] != item) return;
  T* last = list.back();
  list[static_cast<std::size_t>(slot)] = last;
  last->_slot = slot;
  list.pop_back();
  item->_slot = -1;
}

PhysicsWorld::PhysicsWorld()
    : _filter(std::make_unique<LayerCollisionFilter>()),
      _router(std::make_unique<ContactRouter>()),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      _queries(std::make_unique<PhysicsQueries>(*_world)) {
  // The warm-up is a sizeable part of a headless start: it runs on a thread of its own while the first
  // scenes, which hold no body, come up, and the world waits for it (Ready) before its first body, query
  // or step with something in it. Before the listener and the filter: its stand-ins belong to no collider.
  _warming = std::thread([this] {
    PrewarmBox2D();
    _world->SetContactListener(_router.get());
    _world->SetContactFilter(_filter.get());
    _world->SetAllowSleeping(false);
    // Box2D's continuous collision sweeps every dynamic body against the static shapes it touches or
    // nears, each step: with a crowd of fighters standing on the ground that was a fifth of the step.
    // Nothing here is fast or thin enough to pass through in one step (a fighter's capsule is 0.6 m
    // across and the floors and walls half a metre or more thick, at 0.02 s a step), and triggers, such
    // as the bullets, are never swept by it.
    _world->SetContinuousPhysics(false);
  });
  _bodies.reserve(256);
  _colliders.reserve(256);
  _buildQueue.reserve(256);
  _subtreeBuffer.reserve(64);
}

// Box2D keeps what it once allocated (its block allocator's chunks, the broad phase's tree and pair
// buffers) for reuse until the world goes. Growing them once here, to more bodies and contacts than a
// level holds, means a fight or a pooled copy in play never reaches the heap. The stand-ins overlap in
// a heap of their own (contacts) or sit apart (tree proxies); a step of zero time finds their contacts
// and moves nothing, and no later step sees any of it.
void PhysicsWorld::PrewarmBox2D() {
  constexpr int kTouching = 40;  // 780 contacts
  constexpr int kApart = 216;    // with the heap and the crowd below, 384 proxies in the tree
  constexpr float kFarAway = -1e5f;
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  // A crowd pressing on one spot (fighters, their zones, their shapes) makes the broad phase find
  // thousands of overlapping pairs in one step before any is filtered out: its pair buffer doubled in
  // the middle of a fifty-enemy fight. These stand-ins overlap each other but share a negative group,
  // so they fill that buffer (128 x 127 pairs) without making a single contact.
  constexpr int kCrowd = 128;
  std::vector<b2Body*> bodies;
  bodies.reserve(kTouching + kApart + kCrowd);
  for (int i = 0; i < kCrowd; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(kFarAway - 1000.0f, kFarAway);
    b2Body* body = _world->CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.filter.groupIndex = -1;
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  for (int i = 0; i < kTouching + kApart; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    const bool touching = i < kTouching;
    def.position.Set(kFarAway + (touching ? 0.0f : 10.0f * static_cast<float>(i)), kFarAway);
    b2Body* body = _world->CreateBody(&def);
    // Both shapes, so both kinds of contact and both kinds of fixture have their blocks ready.
    body->CreateFixture(i % 2 ? static_cast<const b2Shape*>(&box) : &circle, 1.0f);
    bodies.push_back(body);
  }
  _world->Step(0.0f, 1, 1);
  for (b2Body* body : bodies) _world->DestroyBody(body);
}

PhysicsWorld::~PhysicsWorld() {
  Ready();
  // The world normally outlives none of its components; if one is left, it must not reach into
  // Box2D memory that is about to go.
  for (Collider2D* c : _colliders) {
    c->_body = nullptr;
    c->_rigidbody = nullptr;
    c->_fixtureCount = 0;
    c->_slot = -1;
    c->_pairHead = -1;  // the router's table goes with the world
    c->_pairCount = 0;
  }
  for (Rigidbody2D* b : _bodies) {
    b->_body = nullptr;
    b->_slot = -1;
  }
  _world->SetContactListener(nullptr);
}

Vector2 PhysicsWorld::gravity() const {
  Ready();
  b2Vec2 g = _world->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  Ready();
  _world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  _filter->Ignore(layerA, layerB, ignore);
  // Contacts already made between those layers are re-judged (and ended) in the next step.
  for (Collider2D* c : _colliders) {
    int layer = c->gameObject()->layer();
    if (layer != layerA && layer != layerB) continue;
    for (int i = 0; i < c->_fixtureCount; ++i) c->_fixtures[i]->Refilter();
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return _filter->IsIgnored(layerA, layerB); }

// ---- registry -----------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* body) {
  if (body->_slot >= 0) return;
  body->_slot = static_cast<std::int32_t>(_bodies.size());
  _bodies.push_back(body);
  // Colliders below that sat on static bodies (or on a farther body) move onto this one.
  QueueSubtree(body->gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
  _massPending = true;
  if (b2Body* b = body->_body) {
    _subtreeBuffer.clear();
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (c && std::find(_subtreeBuffer.begin(), _subtreeBuffer.end(), c) == _subtreeBuffer.end()) {
        _subtreeBuffer.push_back(c);
      }
    }
    for (Collider2D* c : _subtreeBuffer) {
      c->Teardown();
      if (c->_slot >= 0) QueueBuild(c);  // still live: it falls back to a static body or a body above
    }
    _subtreeBuffer.clear();
  }
  body->DestroyBody();
  SwapRemove(_bodies, body);
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
  if (collider->_slot < 0) {
    collider->_slot = static_cast<std::int32_t>(_colliders.size());
    _colliders.push_back(collider);
    _router->ReserveFor(ColliderCount());
  }
  QueueBuild(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
  _massPending = true;
  collider->Teardown();
  SwapRemove(_colliders, collider);
}

void PhysicsWorld::QueueBuild(Collider2D* collider) {
  if (collider->_dirtyQueued) return;
  collider->_dirtyQueued = true;
  _buildQueue.emplace_back(collider);
}

void PhysicsWorld::QueueSubtree(GameObject* root) {
  _subtreeBuffer.clear();
  root->GetComponentsInChildren<Collider2D>(_subtreeBuffer, false);
  for (Collider2D* c : _subtreeBuffer) {
    if (c->_slot >= 0) QueueBuild(c);
  }
  _subtreeBuffer.clear();
}

Rigidbody2D* PhysicsWorld::FindLiveBody(GameObject* object) {
  for (const Transform* t = &object->transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject()->Components()) {
      auto* rb = component->As<Rigidbody2D>();
      if (rb && !rb->IsDestroyed() && rb->_slot >= 0) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::BuildNow(Collider2D* collider) {
  _massPending = true;
  collider->Teardown();
  Rigidbody2D* rb = FindLiveBody(collider->gameObject());
  if (rb && rb->_body) {
    collider->Build(rb->_body, rb, false);
    rb->_massDirty = true;
    return;
  }
  const Transform& t = collider->transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  Vector2 p = t.position();
  def.position.Set(p.x, p.y);
  def.angle = t.rotationZ() * kDeg2Rad;
  Ready();
  collider->Build(_world->CreateBody(&def), nullptr, true);
}

void PhysicsWorld::SyncColliders() {
  if (!_buildQueue.empty()) {
    // Building calls no game code, so the queue cannot grow while it is walked.
    for (auto& ref : _buildQueue) {
      Collider2D* c = ref.Get();
      if (!c) continue;
      c->_dirtyQueued = false;
      if (c->_slot >= 0) BuildNow(c);
    }
    _buildQueue.clear();
  }
  if (!_massPending) return;
  _massPending = false;
  for (Rigidbody2D* b : _bodies) {
    if (b->_massDirty) b->ApplyMass();
  }
}

// ---- stepping -------------------------------------------------------------------------------------------

void PhysicsWorld::TeleportMoved() {
  for (Rigidbody2D* b : _bodies) b->PullTransform();
  // A collider's own static body moves only when its transforms do; the level's ground never does.
  const std::uint64_t now = Transform::Changes();
  for (Collider2D* c : _colliders) {
    if (!c->_ownsBody || !c->_body) continue;
    const bool moved = c->transform().ChangedSince(c->_bodyLooked);
    c->_bodyLooked = now;
    if (!moved) continue;
    const Transform& t = c->transform();
    Vector2 p = t.position();
    float angle = t.rotationZ() * kDeg2Rad;
    const b2Vec2& at = c->_body->GetPosition();
    if (at.x != p.x || at.y != p.y || c->_body->GetAngle() != angle) c->_body->SetTransform(b2Vec2(p.x, p.y), angle);
  }
}

void PhysicsWorld::Step(float dt) {
  // A world that never held anything has nothing to step: Box2D would only note the step's length,
  // which weighs the carried-over impulses of a later step, and a world's first contacts carry none.
  if (_warming.joinable() && _bodies.empty() && _colliders.empty()) return;
  Ready();
  // Scale flips (facing) and children moved against their body change where the shapes sit. Most
  // colliders (the level's ground and walls) never move: those whose transforms did not change since
  // the last look are not placed again.
  const std::uint64_t now = Transform::Changes();
  for (Collider2D* c : _colliders) {
    if (c->_body && !c->_dirtyQueued && c->MovedSinceLooked() && c->PlacementChanged()) QueueBuild(c);
    c->_looked = now;
  }
  SyncColliders();
  TeleportMoved();
  for (Rigidbody2D* b : _bodies) b->BeginMove(dt);
  _world->Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* b : _bodies) {
    b->EndMove();
    if (b->_bodyType != RigidbodyType2D::Static) b->PushTransform();
  }
  _router->Deliver();
}

void PhysicsWorld::DeliverPending() { _router->Deliver(); }

// ---- queries ----------------------------------------------------------------------------------------------

int PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int maxHits,
                          int layerMask) {
  Ready();
  SyncColliders();
  return _queries->Raycast(origin, direction, distance, results, maxHits, layerMask);
}

int PhysicsWorld::OverlapCircle(Vector2 point, float radius, Collider2D** results, int maxResults, int layerMask) {
  Ready();
  SyncColliders();
  return _queries->OverlapCircle(point, radius, results, maxResults, layerMask);
}

int PhysicsWorld::OverlapBox(Vector2 point, Vector2 size, float angleDegrees, Collider2D** results, int maxResults,
                             int layerMask) {
  Ready();
  SyncColliders();
  return _queries->OverlapBox(point, size, angleDegrees, results, maxResults, layerMask);
}

int PhysicsWorld::OverlapPoint(Vector2 point, Collider2D** results, int maxResults, int layerMask) {
  Ready();
  SyncColliders();
  return _queries->OverlapPoint(point, results, maxResults, layerMask);
}

void PhysicsWorld::CollectDebugShapes(std::vector<DebugShape>& out) const {
  Ready();
  out.clear();
  for (const Collider2D* c : _colliders) {
    for (int i = 0; i < c->_fixtureCount; ++i) {
      const b2Fixture* f = c->_fixtures[i];
      const b2Body* body = f->GetBody();
      DebugShape shape{};
      shape.trigger = f->IsSensor();
      shape.enabled = c->IsEnabled();
      shape.dynamic = body->GetType() == b2_dynamicBody;
      if (f->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        b2Vec2 p = body->GetWorldPoint(circle->m_p);
        shape.circle = true;
        shape.center = {p.x, p.y};
        shape.radius = circle->m_radius;
      } else if (f->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
        shape.circle = false;
        shape.vertexCount = std::min(polygon->m_count, 8);
        b2Vec2 sum(0, 0);
        for (int v = 0; v < shape.vertexCount; ++v) {
          b2Vec2 p = body->GetWorldPoint(polygon->m_vertices[v]);
          shape.vertices[v] = {p.x, p.y};
          sum += p;
        }
        if (shape.vertexCount > 0) shape.center = {sum.x / shape.vertexCount, sum.y / shape.vertexCount};
      } else {
        continue;
      }
      out.push_back(shape);
    }
  }
}

}  // namespace engine
