#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Box2D's broad phase needs a finite ray; nothing in a level lies this far away.
constexpr float kMaxRayDistance = 1e5f;
constexpr float kPointSlack = 1e-4f;

Collider2D* HitCollider(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

bool InMask(const Collider2D* collider, int layerMask) {
  int layer = collider->gameObject() ? collider->gameObject()->layer() : 0;
  if (layer < 0 || layer > 31) layer = 0;
  return (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}
}  // namespace

class PhysicsQueries::RayCollector : public b2RayCastCallback {
 public:
  RayCollector(std::vector<RaycastHit2D>& hits, int layerMask) : _hits(hits), _layerMask(layerMask) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* collider = HitCollider(fixture);
    if (!collider || !InMask(collider, _layerMask)) return -1;  // as if not there
    RaycastHit2D hit;
    hit.collider = collider;
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    _hits.push_back(hit);
    return 1;  // keep the full length: every hit is wanted, not only the closest
  }

  // A shape the ray starts in, which Box2D does not report: hit at the origin.
  void ReportStartInside(b2Fixture* fixture, Vector2 origin, Vector2 back) {
    RaycastHit2D hit;
    hit.collider = HitCollider(fixture);
    hit.point = origin;
    hit.normal = back;
    hit.fraction = 0;
    _hits.push_back(hit);
  }

 private:
  std::vector<RaycastHit2D>& _hits;
  int _layerMask;
};

// Walks the broad phase itself, as b2World::RayCast does, but leaves out colliders of masked-off layers
// before their shapes are tested: a short probe through a crowd of fighters then only tests the ground.
// The walk passes every shape whose box holds the origin, so the shapes the ray starts in are found on
// the way rather than by a second query.
class PhysicsQueries::MaskedRay {
 public:
  MaskedRay(const b2BroadPhase& broadPhase, RayCollector& collector, int layerMask)
      : _broadPhase(broadPhase), _collector(collector), _layerMask(layerMask) {}

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(_broadPhase.GetUserData(proxyId));
    b2Fixture* fixture = proxy->fixture;
    Collider2D* collider = HitCollider(fixture);
    if (!collider || !InMask(collider, _layerMask)) return -1;  // as if not there
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, input, proxy->childIndex)) {
      if (fixture->TestPoint(input.p1)) {
        b2Vec2 back = input.p1 - input.p2;
        back.Normalize();
        _collector.ReportStartInside(fixture, {input.p1.x, input.p1.y}, {back.x, back.y});
      }
      return input.maxFraction;
    }
    const float fraction = output.fraction;
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    return _collector.ReportFixture(fixture, point, output.normal, fraction);
  }

 private:
  const b2BroadPhase& _broadPhase;
  RayCollector& _collector;
  int _layerMask;
};

class PhysicsQueries::AabbCollector : public b2QueryCallback {
 public:
  explicit AabbCollector(std::vector<b2Fixture*>& fixtures) : _fixtures(fixtures) {}
  bool ReportFixture(b2Fixture* fixture) override {
    _fixtures.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& _fixtures;
};

PhysicsQueries::PhysicsQueries(b2World& world) : _world(world) {
  _hits.reserve(32);
  _fixtures.reserve(32);
  _colliders.reserve(32);
}

int PhysicsQueries::Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int maxHits,
                            int layerMask) {
  if (!results || maxHits <= 0 || !(distance >= 0)) return 0;
  const Vector2 dir = direction.Normalized();
  if (dir == Vector2::Zero()) return 0;
  distance = std::min(distance, kMaxRayDistance);
  _hits.clear();

  if (distance > 0) {
    RayCollector collector(_hits, layerMask);
    const Vector2 end = origin + dir * distance;
    const b2BroadPhase& broadPhase = _world.GetContactManager().m_broadPhase;
    MaskedRay masked(broadPhase, collector, layerMask);
    b2RayCastInput input;
    input.p1 = b2Vec2(origin.x, origin.y);
    input.p2 = b2Vec2(end.x, end.y);
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&masked, input);
  }

  // Box2D does not report shapes the ray starts in; a probe from feet sunk a hair into the ground
  // would then miss it. They count as hit at the origin (found by the walk above when there was one).
  if (distance <= 0)
    CollectFixturesAt(origin);
  else
    _fixtures.clear();
  for (b2Fixture* f : _fixtures) {
    Collider2D* collider = HitCollider(f);
    if (!collider || !InMask(collider, layerMask) || !f->TestPoint(b2Vec2(origin.x, origin.y))) continue;
    RaycastHit2D hit;
    hit.collider = collider;
    hit.point = origin;
    hit.normal = -dir;
    hit.fraction = 0;
    _hits.push_back(hit);
  }

  std::sort(_hits.begin(), _hits.end(),
            [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  // A collider of several fixtures (a capsule) is one hit: its nearest.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _hits.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < kept && !seen; ++j) seen = _hits[j].collider == _hits[i].collider;
    if (!seen) _hits[kept++] = _hits[i];
  }
  const int count = static_cast<int>(std::min<std::size_t>(kept, static_cast<std::size_t>(maxHits)));
  for (int i = 0; i < count; ++i) {
    RaycastHit2D hit = _hits[static_cast<std::size_t>(i)];
    hit.distance = hit.fraction * distance;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
    results[i] = hit;
  }
  return count;
}

void PhysicsQueries::CollectFixtures(const b2AABB& box) {
  _fixtures.clear();
  AabbCollector collector(_fixtures);
  _world.QueryAABB(&collector, box);
}

void PhysicsQueries::CollectFixturesAt(Vector2 point) {
  b2AABB box;
  box.lowerBound.Set(point.x - kPointSlack, point.y - kPointSlack);
  box.upperBound.Set(point.x + kPointSlack, point.y + kPointSlack);
  CollectFixtures(box);
}

int PhysicsQueries::OverlapShape(const b2Shape& shape, const b2AABB& box, Collider2D** results, int maxResults,
                                 int layerMask) {
  CollectFixtures(box);
  _colliders.clear();
  b2Transform identity;
  identity.SetIdentity();
  for (b2Fixture* f : _fixtures) {
    Collider2D* collider = HitCollider(f);
    if (!collider || !InMask(collider, layerMask)) continue;
    if (std::find(_colliders.begin(), _colliders.end(), collider) != _colliders.end()) continue;
    if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      _colliders.push_back(collider);
  }
  return CopyColliders(results, maxResults);
}

int PhysicsQueries::CopyColliders(Collider2D** results, int maxResults) {
  if (!results || maxResults <= 0) return 0;
  const int count = static_cast<int>(std::min<std::size_t>(_colliders.size(), static_cast<std::size_t>(maxResults)));
  std::copy_n(_colliders.begin(), count, results);
  return count;
}

int PhysicsQueries::OverlapCircle(Vector2 point, float radius, Collider2D** results, int maxResults, int layerMask) {
  if (!(radius >= 0)) return 0;
  b2CircleShape circle;
  circle.m_p.Set(point.x, point.y);
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound.Set(point.x - radius, point.y - radius);
  box.upperBound.Set(point.x + radius, point.y + radius);
  return OverlapShape(circle, box, results, maxResults, layerMask);
}

int PhysicsQueries::OverlapBox(Vector2 point, Vector2 size, float angleDegrees, Collider2D** results, int maxResults,
                               int layerMask) {
  if (!(size.x > 0) || !(size.y > 0)) return 0;
  b2PolygonShape polygon;
  polygon.SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(point.x, point.y), angleDegrees * kDeg2Rad);
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  polygon.ComputeAABB(&box, identity, 0);
  return OverlapShape(polygon, box, results, maxResults, layerMask);
}

int PhysicsQueries::OverlapPoint(Vector2 point, Collider2D** results, int maxResults, int layerMask) {
  CollectFixturesAt(point);
  _colliders.clear();
  for (b2Fixture* f : _fixtures) {
    Collider2D* collider = HitCollider(f);
    if (!collider || !InMask(collider, layerMask) || !f->TestPoint(b2Vec2(point.x, point.y))) continue;
    if (std::find(_colliders.begin(), _colliders.end(), collider) == _colliders.end()) _colliders.push_back(collider);
  }
  return CopyColliders(results, maxResults);
}

}  // namespace engine
