#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, z-rotation and scale relative to the parent. The sign of the local scale's x is the facing
// of a character. World values are worked out on demand from the parent chain.
class Transform {
 public:
  explicit Transform(GameObject* owner) : _owner(owner) {}

  GameObject* gameObject() const { return _owner; }

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { Change(_localPosition, p); }
  float localRotationZ() const { return _localRotation; }  // degrees
  void SetLocalRotationZ(float degrees) { Change(_localRotation, degrees); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { Change(_localScale, s); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;  // degrees
  void SetRotationZ(float degrees);
  Quaternion rotation() const { return Quaternion::EulerZ(rotationZ()); }
  void SetRotation(Quaternion q) { SetRotationZ(q.ZDegrees()); }
  // Product of the scales up the chain (exact while rotations are multiples of 180 degrees).
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector2 TransformDirection(Vector2 local) const;

  Transform* parent() const { return _parent; }
  // Keeps the world position when worldPositionStays is true, as the engine's own SetParent does.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return _children; }
  // Moves this transform to `index` among its parent's children (past the end: the last place).
  void SetSiblingIndex(std::size_t index);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  // Finds a descendant by a path of names separated by '/', e.g. "Body/Arm".
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Every change of any transform's local values or parent takes the next number of one count shared by
  // all of them; Changes() is the last number given out. Whether this transform or one above it changed
  // since the count read `since` is then a walk up the chain comparing numbers, with no arithmetic, so
  // whoever caches something worked out from the chain (a collider's shapes) can skip the work when
  // nothing moved.
  static std::uint64_t Changes() { return _changes; }
  bool ChangedSince(std::uint64_t since) const;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    const bool differs = !(field == value);
    field = value;
    if (differs) _changed = ++_changes;
  }

  inline static std::uint64_t _changes = 0;
  friend class GameObject;
  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  float _localRotation = 0;
  Vector3 _localScale = Vector3::One();
  std::uint64_t _changed = 0;
};

}  // namespace engine
