#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/DebugShape.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;
class ContactRouter;
class GameObject;
class LayerCollisionFilter;
class PhysicsQueries;
class Rigidbody2D;

// The world's 2D physics: owns the Box2D world, keeps bodies and transforms in step, and hands contacts
// to behaviours at safe points. Units are metres.
//
// A step: rebuild colliders changed since the last one → teleport bodies whose transforms game code
// moved → Box2D step → write dynamic and kinematic poses back → deliver contacts.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step, then delivery of the contacts it produced.
  void Step(float dt);
  // Delivers contact exits caused since the last delivery (colliders or objects switched off); called by
  // the world once a frame, also while physics is frozen.
  void DeliverPending();

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Queries; see Physics2D.
  int Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int maxHits, int layerMask);
  int OverlapCircle(Vector2 point, float radius, Collider2D** results, int maxResults, int layerMask);
  int OverlapBox(Vector2 point, Vector2 size, float angleDegrees, Collider2D** results, int maxResults, int layerMask);
  int OverlapPoint(Vector2 point, Collider2D** results, int maxResults, int layerMask);

  // `out` is cleared first.
  void CollectDebugShapes(std::vector<DebugShape>& out) const;

  // Builds colliders that were added or changed, so queries and steps see them.
  void SyncColliders();

  b2World& box2d() {
    Ready();
    return *_world;
  }
  int BodyCount() const { return static_cast<int>(_bodies.size()); }
  int ColliderCount() const { return static_cast<int>(_colliders.size()); }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  void QueueBuild(Collider2D* collider);
  // Re-attaches the live colliders of `root` and its subtree (a body appeared or went away there).
  void QueueSubtree(GameObject* root);
  void BuildNow(Collider2D* collider);
  void PrewarmBox2D();
  // Waits for the warm-up (see the constructor) before anything reaches Box2D.
  void Ready() const {
    if (_warming.joinable()) _warming.join();
  }
  void TeleportMoved();
  static Rigidbody2D* FindLiveBody(GameObject* object);
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T* item);

  std::unique_ptr<LayerCollisionFilter> _filter;
  std::unique_ptr<ContactRouter> _router;
  std::unique_ptr<b2World> _world;
  std::unique_ptr<PhysicsQueries> _queries;
  std::vector<Rigidbody2D*> _bodies;
  std::vector<Collider2D*> _colliders;
  std::vector<Ref<Collider2D>> _buildQueue;
  std::vector<Collider2D*> _subtreeBuffer;
  // Some body may have lost or gained fixtures since masses were last applied; queries then need not
  // walk every body to find out there is nothing to do.
  bool _massPending = false;
  // Box2D's warm-up, run off the calling thread while the world holds nothing yet.
  mutable std::thread _warming;
};

}  // namespace engine
