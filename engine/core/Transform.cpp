/*
 * Works out world position, rotation and scale by walking the parent pointers on every call, with
 * no cached result to keep in step. The world setters turn their argument into a local value
 * through the parent and store it with Change, which stamps the transform when the value differs.
 * SetParent relinks both child lists, then hands the new scene and active state on to the owning
 * object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Each level scales, then rotates, then moves, from this transform up to the root. With scale 2,
// rotation 90 and position (5, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (5,
// 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->_parent) {
    Vector2 scaled{p.x * t->_localScale.x, p.y * t->_localScale.y};
    Vector2 rotated = Rotate(scaled, t->_localRotation);
    p = Vector3{rotated.x + t->_localPosition.x, rotated.y + t->_localPosition.y, p.z * t->_localScale.z + t->_localPosition.z};
  }
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undo the chain from the root down to this transform.
  const Transform* chain[64];
  int n = 0;
  for (const Transform* t = this; t && n < 64; t = t->_parent) chain[n++] = t;
  Vector3 p = world;
  for (int i = n - 1; i >= 0; --i) {
    const Transform* t = chain[i];
    Vector2 moved{p.x - t->_localPosition.x, p.y - t->_localPosition.y};
    Vector2 unrotated = Rotate(moved, -t->_localRotation);
    // A zero scale can't be undone, so that axis is divided by 1 instead.
    float sx = t->_localScale.x != 0 ? t->_localScale.x : 1;
    float sy = t->_localScale.y != 0 ? t->_localScale.y : 1;
    float sz = t->_localScale.z != 0 ? t->_localScale.z : 1;
    p = Vector3{unrotated.x / sx, unrotated.y / sy, (p.z - t->_localPosition.z) / sz};
  }
  return p;
}

Vector2 Transform::TransformDirection(Vector2 local) const { return Rotate(local, rotationZ()); }

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 world) { Change(_localPosition, _parent ? _parent->InverseTransformPoint(world) : world); }

float Transform::rotationZ() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->_parent) r += t->_localRotation;
  return r;
}

// Under a parent turned 30 degrees, asking for 90 stores 60.
void Transform::SetRotationZ(float degrees) { Change(_localRotation, degrees - (_parent ? _parent->rotationZ() : 0.0f)); }

Vector3 Transform::lossyScale() const {
  Vector3 s = Vector3::One();
  for (const Transform* t = this; t; t = t->_parent) {
    s = Vector3{s.x * t->_localScale.x, s.y * t->_localScale.y, s.z * t->_localScale.z};
  }
  return s;
}

bool Transform::ChangedSince(std::uint64_t since) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t->_changed > since) return true;
  }
  return false;
}

// A transform counts as its own child here, and SetParent relies on that to refuse making it its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before _parent changes, because all three walk the chain as it is now.
  Vector3 worldPosition = position();
  float worldRotation = rotationZ();
  Vector3 worldScale = lossyScale();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = parent;
  // Stamped directly, since a new parent can move the transform while its local values stay equal.
  _changed = ++_changes;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotationZ(worldRotation);
    // A world scale of 6 under a parent scale of 2 stores 3; where the parent's scale is 0 the
    // world value is kept.
    Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
    _localScale = Vector3{ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                          ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  // World::DestroyNow detaches an object after marking it destroyed, so it still leaves its
  // parent's list but takes no new scene or active state.
  if (_owner->IsDestroyed() || _owner->IsPendingDestroy()) return;
  // An object moved under a persistent parent becomes persistent, and back.
  _owner->_sceneId = parent ? parent->_owner->_sceneId : World::Current().ActiveSceneId();
  _owner->RefreshActiveInHierarchy();
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  if (at == siblings.end()) return;
  siblings.erase(at);
  // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// Each part matches the first direct child of that name, without backtracking: given two children
// named Body, "Body/Arm" looks only in the first. A part with no match gives null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    std::size_t end = path.find('/', start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const Transform* next = nullptr;
    for (Transform* child : current->_children) {
      if (child->_owner->name() == part) {
        next = child;
        break;
      }
    }
    current = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
