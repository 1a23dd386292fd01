/*
 * Keeps a table of touching collider pairs and tells the behaviours on either side when a pair's
 * contact starts or ends. BeginContact and EndContact find the pair's slot, adjust its count and
 * queue its index in _dirty; Deliver later drains that queue in rounds, and ReportToSide makes the
 * calls. Slots are addressed by index and recycled through _free, so an index survives growth of
 * the table while a Pair reference does not. A pair hangs in two linked lists, headed by its
 * colliders' _pairHead, so a lookup need not scan the table.
 */
#include "engine/physics/ContactRouter.h"

#include <algorithm>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// A receiver that keeps switching colliders off and on while it is told about it must not hold the
// frame forever; what is left waits for the next delivery.
constexpr int kMaxDeliveryRounds = 8;

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

Vector2 ToVector(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

ContactRouter::ContactRouter() {
  // A level's worth of touching pairs, so that a crowd in play does not grow the table.
  Reserve(512);
  _receivers.reserve(16);
}

// Grows at least twofold, so colliders added one by one do not reallocate each time: at a capacity
// of 512, 257 colliders want 514 pairs and get 1024.
void ContactRouter::ReserveFor(int colliders) {
  // A collider mostly touches the ground and a zone or two at once.
  const std::size_t wanted = 2 * static_cast<std::size_t>(std::max(colliders, 0));
  if (wanted > _pairs.capacity()) Reserve(std::max(wanted, 2 * _pairs.capacity()));
}

void ContactRouter::Reserve(std::size_t pairs) {
  _pairs.reserve(pairs);
  // Each pair is at most once in each of these, so they never need more room than the table.
  const std::size_t room = _pairs.capacity();
  _free.reserve(room);
  _dirty.reserve(room);
  // Deliver walks _work; it catches up after the delivery.
  if (!_delivering) _work.reserve(room);
}

// Expects a and b in the address order that BeginContact and EndContact establish; the swapped
// order finds nothing.
std::int32_t ContactRouter::Find(Collider2D* a, Collider2D* b) const {
  // The ground is in a pair with every fighter on it; the other side's list is short.
  const Collider2D* walk = a->_pairCount <= b->_pairCount ? a : b;
  for (std::int32_t index = walk->_pairHead; index >= 0;) {
    const Pair& p = _pairs[static_cast<std::size_t>(index)];
    // The raw pointers alone are not enough: a new collider may sit at a destroyed one's address,
    // and the Refs tell them apart.
    if (p.rawA == a && p.rawB == b && p.a.collider.Get() == a && p.b.collider.Get() == b) return index;
    index = p.next[SideOf(index, walk)];
  }
  return -1;
}

std::int32_t ContactRouter::Allocate(Collider2D* a, Collider2D* b) {
  std::int32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    if (_pairs.size() == _pairs.capacity()) Reserve(2 * _pairs.capacity());
    index = static_cast<std::int32_t>(_pairs.size());
    _pairs.emplace_back();
  }
  // Taken only after the table has grown, since growth moves the pairs.
  Pair& p = _pairs[static_cast<std::size_t>(index)];
  auto fill = [](Side& side, Collider2D* c) {
    side.collider = c;
    side.object = c->gameObject();
    Rigidbody2D* rb = c->attachedRigidbody();
    side.rigidbody = rb;
    // Left null when the body sits on the collider's own object, or its behaviours would be
    // collected and told twice.
    side.bodyObject = rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr;
  };
  fill(p.a, a);
  fill(p.b, b);
  p.rawA = a;
  p.rawB = b;
  p.touching = 0;
  p.reported = false;
  p.dirty = false;
  p.inUse = true;
  Link(a, index, 0);
  Link(b, index, 1);
  return index;
}

int ContactRouter::SideOf(std::int32_t index, const Collider2D* c) const {
  // Both colliders of a pair were alive together when it was made, so a living one is never mistaken
  // for the other side.
  return _pairs[static_cast<std::size_t>(index)].rawA == c ? 0 : 1;
}

void ContactRouter::Link(Collider2D* c, std::int32_t index, int side) {
  Pair& p = _pairs[static_cast<std::size_t>(index)];
  p.prev[side] = -1;
  p.next[side] = c->_pairHead;
  // The same collider can be side a in one pair and side b in the next, so the neighbour's link is
  // chosen by asking that pair, not by reusing `side`.
  if (c->_pairHead >= 0) _pairs[static_cast<std::size_t>(c->_pairHead)].prev[SideOf(c->_pairHead, c)] = index;
  c->_pairHead = index;
  ++c->_pairCount;
}

void ContactRouter::Unlink(Collider2D* c, std::int32_t index, int side) {
  Pair& p = _pairs[static_cast<std::size_t>(index)];
  const std::int32_t before = p.prev[side];
  const std::int32_t after = p.next[side];
  if (before >= 0) {
    _pairs[static_cast<std::size_t>(before)].next[SideOf(before, c)] = after;
  } else {
    c->_pairHead = after;
  }
  if (after >= 0) _pairs[static_cast<std::size_t>(after)].prev[SideOf(after, c)] = before;
  --c->_pairCount;
}

void ContactRouter::Release(std::int32_t index) {
  Pair& p = _pairs[static_cast<std::size_t>(index)];
  // A gone collider took its list with it; only the living side is touched.
  if (Collider2D* a = p.a.collider.Get()) Unlink(a, index, 0);
  if (Collider2D* b = p.b.collider.Get()) Unlink(b, index, 1);
  // Must follow the unlinking, which still reads the links and Refs that this clears.
  p = Pair{};
  _free.push_back(index);
}

// The flag keeps an index in the queue at most once. Deliver clears it just before judging the
// pair, so a change made during the pair's own report queues it again for the next round.
void ContactRouter::MarkDirty(std::int32_t index) {
  Pair& p = _pairs[static_cast<std::size_t>(index)];
  if (p.dirty) return;
  p.dirty = true;
  _dirty.push_back(index);
}

void ContactRouter::Capture(Pair& pair, b2Contact* contact) {
  // Box2D's fixture order need not match the pair's address order. When it is reversed, fixture A
  // belongs to side b, so the normal is negated and b's velocity minus a's becomes va - vb.
  const bool flipped = ColliderOf(contact->GetFixtureA()) != pair.rawA;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  pair.pointCount = std::min(contact->GetManifold()->pointCount, 2);
  for (int i = 0; i < pair.pointCount; ++i) pair.points[i] = ToVector(manifold.points[i]);
  pair.normal = flipped ? -ToVector(manifold.normal) : ToVector(manifold.normal);
  // Box2D begins contacts before it solves them, so these are still the velocities of approach.
  Vector2 va = ToVector(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
  Vector2 vb = ToVector(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
  pair.relativeVelocity = flipped ? va - vb : vb - va;
}

void ContactRouter::BeginContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  // One fixed order gives both fixture orders the same slot; std::less is defined even for
  // unrelated pointers, where a plain < is not.
  if (std::less<Collider2D*>()(cb, ca)) std::swap(ca, cb);
  std::int32_t index = Find(ca, cb);
  if (index < 0) index = Allocate(ca, cb);
  Pair& p = _pairs[static_cast<std::size_t>(index)];
  // Only the step from 0 to 1 counts as first touch. If two fixtures of one collider land on the
  // ground, the count goes 1, 2 and the second changes neither the captured points nor the trigger
  // flag.
  if (++p.touching == 1) {
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Capture(p, contact);
    MarkDirty(index);
  }
}

void ContactRouter::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  if (std::less<Collider2D*>()(cb, ca)) std::swap(ca, cb);
  std::int32_t index = Find(ca, cb);
  if (index < 0) return;
  Pair& p = _pairs[static_cast<std::size_t>(index)];
  // Queued only when the last fixture contact ends; going from 2 to 1 the colliders still touch.
  if (p.touching > 0 && --p.touching == 0) MarkDirty(index);
}

void ContactRouter::Deliver() {
  // A receiver that calls back into here returns at once; the outer loop picks up whatever was
  // newly marked.
  if (_delivering) return;
  _delivering = true;
  for (int round = 0; round < kMaxDeliveryRounds && !_dirty.empty(); ++round) {
    // Marks made during the round go to the other buffer, so the loop never walks a vector that is
    // being appended to.
    _work.swap(_dirty);
    for (std::int32_t index : _work) {
      // Looked up afresh at each use, because a report can start contacts and so move the table.
      auto pair = [this, index]() -> Pair& { return _pairs[static_cast<std::size_t>(index)]; };
      pair().dirty = false;
      auto touchingNow = [&pair] { return pair().touching > 0 && pair().a.collider && pair().b.collider; };
      // A pair that turned from solid to trigger while touching gets a collision exit here, under
      // the kind it was reported with, and then a trigger enter below.
      if (pair().reported && (!touchingNow() || pair().trigger != pair().reportedTrigger)) {
        pair().reported = false;
        Report(index, false, pair().reportedTrigger);
      }
      // If the exit report marked the pair again, its state is left for the next round to judge.
      if (touchingNow() && !pair().reported && !pair().dirty) {
        pair().reported = true;
        pair().reportedTrigger = pair().trigger;
        Report(index, true, pair().trigger);
      }
      // A pair still queued must keep its slot, or the index in _dirty would point at a freed or
      // reused one.
      if (!pair().reported && pair().touching == 0 && !pair().dirty) Release(index);
    }
    _work.clear();
  }
  _delivering = false;
  // The swaps exchange the two buffers, so either may serve as _dirty next and both need room for
  // the whole table.
  if (_work.capacity() < _pairs.capacity()) _work.reserve(_pairs.capacity());
}

void ContactRouter::Report(std::int32_t index, bool enter, bool trigger) {
  // A copy: receivers may end contacts and so change the table while they are being told.
  const Pair pair = _pairs[static_cast<std::size_t>(index)];
  ReportToSide(pair.a, pair.b, enter, trigger, pair, true);
  ReportToSide(pair.b, pair.a, enter, trigger, pair, false);
}

// Appends without clearing, so the collider's object and the body's object share one list.
// Gathering Refs before any call lets receivers change components or destroy each other meanwhile.
// An inactive object hears nothing, exits included.
void ContactRouter::CollectReceivers(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return;
  for (const auto& component : object->Components()) {
    if (component->IsDestroyed()) continue;
    if (auto* behaviour = component->As<Behaviour>()) _receivers.emplace_back(behaviour);
  }
}

void ContactRouter::ReportToSide(const Side& self, const Side& other, bool enter, bool trigger, const Pair& pair,
                                 bool sideA) {
  _receivers.clear();
  CollectReceivers(self.object.Get());
  CollectReceivers(self.bodyObject.Get());
  if (_receivers.empty()) return;

  Collision2D collision;
  if (!trigger) {
    collision.collider = other.collider.Get();
    collision.otherCollider = self.collider.Get();
    collision.rigidbody = other.rigidbody.Get();
    collision.otherRigidbody = self.rigidbody.Get();
    collision.gameObject = other.object.Get();
    collision.pointCount = pair.pointCount;
    for (int i = 0; i < pair.pointCount; ++i) collision.points[i] = pair.points[i];
    // The stored normal runs from a to b. Side a receives from b and needs it reversed, while the
    // stored velocity, b's minus a's, already suits it: with a at 1 and b at 4 along x, a is told
    // 3 and b is told -3.
    collision.normal = sideA ? -pair.normal : pair.normal;
    collision.relativeVelocity = sideA ? pair.relativeVelocity : -pair.relativeVelocity;
  }

  for (std::size_t i = 0; i < _receivers.size(); ++i) {
    Behaviour* b = _receivers[i].Get();
    // Checked again right before the call, since an earlier receiver may have destroyed or
    // deactivated this one.
    if (!b || !b->gameObject() || !b->gameObject()->activeInHierarchy()) continue;
    if (trigger) {
      // Read anew for each receiver, so it is null once the other collider has been destroyed.
      Collider2D* otherCollider = other.collider.Get();
      if (enter) {
        World::Guard([b, otherCollider] { b->OnTriggerEnter2D(otherCollider); });
      } else {
        World::Guard([b, otherCollider] { b->OnTriggerExit2D(otherCollider); });
      }
    } else {
      // Refresh: an earlier receiver may have destroyed a part.
      collision.collider = other.collider.Get();
      collision.otherCollider = self.collider.Get();
      collision.rigidbody = other.rigidbody.Get();
      collision.otherRigidbody = self.rigidbody.Get();
      collision.gameObject = other.object.Get();
      if (enter) {
        World::Guard([b, &collision] { b->OnCollisionEnter2D(collision); });
      } else {
        World::Guard([b, &collision] { b->OnCollisionExit2D(collision); });
      }
    }
  }
  _receivers.clear();
}

}  // namespace engine
