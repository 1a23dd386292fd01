#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Collider2D;
class GameObject;
class Rigidbody2D;

// Turns Box2D's begin/end callbacks into the enter/exit calls of behaviours (the Event Queue pattern).
// Box2D calls back in the middle of a step, and also inside fixture and body destruction, where nothing
// may be created or destroyed; so the callbacks only count touching fixtures per collider pair and
// mark the pair. Deliver, at a safe point, compares each marked pair's state with what its behaviours
// were last told and reports the difference. A pair that stops and starts touching between two
// deliveries (a collider rebuilt after a size change) therefore reports nothing.
class ContactRouter : public b2ContactListener {
 public:
  ContactRouter();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Reports the pending enters and exits. Exits caused while reporting are reported in the same call.
  void Deliver();
  bool HasPending() const { return !_dirty.empty(); }

  // Sizes the pair table for about this many colliders, so that contacts starting during play find
  // their slots already there.
  void ReserveFor(int colliders);

 private:
  struct Side {
    Ref<Collider2D> collider;
    Ref<GameObject> object;      // the collider's
    Ref<Rigidbody2D> rigidbody;
    Ref<GameObject> bodyObject;  // the rigidbody's, when it is another object
  };
  struct Pair {
    Side a, b;
    Collider2D* rawA = nullptr;  // identity while the colliders live
    Collider2D* rawB = nullptr;
    int touching = 0;  // fixture contacts touching now
    bool trigger = false;
    bool reported = false;  // enter delivered, exit not yet
    bool reportedTrigger = false;
    bool dirty = false;
    bool inUse = false;
    Vector2 points[2];
    int pointCount = 0;
    Vector2 normal;            // from a to b
    Vector2 relativeVelocity;  // b's minus a's
    // Links of the per-collider lists: [0] in a's list, [1] in b's.
    std::int32_t next[2] = {-1, -1};
    std::int32_t prev[2] = {-1, -1};
  };

  std::int32_t Find(Collider2D* a, Collider2D* b) const;
  std::int32_t Allocate(Collider2D* a, Collider2D* b);
  void Release(std::int32_t index);
  void Link(Collider2D* c, std::int32_t index, int side);
  void Unlink(Collider2D* c, std::int32_t index, int side);
  int SideOf(std::int32_t index, const Collider2D* c) const;
  void Reserve(std::size_t pairs);
  void MarkDirty(std::int32_t index);
  void Capture(Pair& pair, b2Contact* contact);
  void Report(std::int32_t index, bool enter, bool trigger);
  void ReportToSide(const Side& self, const Side& other, bool enter, bool trigger, const Pair& pair, bool sideA);
  void CollectReceivers(GameObject* object);

  std::vector<Pair> _pairs;
  std::vector<std::int32_t> _free;
  std::vector<std::int32_t> _dirty;
  std::vector<std::int32_t> _work;
  std::vector<Ref<Behaviour>> _receivers;
  bool _delivering = false;
};

}  // namespace engine
