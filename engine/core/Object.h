#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every Ref to it, so a Ref can tell that its target is gone after the
// object's memory has been released.
struct LifeToken {
  bool destroyed = false;
};

// Base of everything that lives in a scene (game objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::int64_t InstanceId() const { return _instanceId; }
  bool IsDestroyed() const { return _life->destroyed; }
  const std::shared_ptr<LifeToken>& Life() const { return _life; }

 protected:
  void MarkDestroyed() { _life->destroyed = true; }

 private:
  friend class World;
  std::shared_ptr<LifeToken> _life;
  std::int64_t _instanceId;
};

// A reference that knows when its target has been destroyed. Empty and destroyed both read as null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target)          // NOLINT: converts like a pointer
      : _target(target), _life(target ? target->Life() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other)  // NOLINT
      : _target(other.Raw()), _life(other.LifeOf()) {}

  T* Get() const { return Alive() ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Alive(); }
  bool Alive() const { return _target && _life && !_life->destroyed; }
  // Whether this ever pointed at something, even if that is gone now.
  bool WasSet() const { return _target != nullptr; }

  bool operator==(const Ref& other) const { return _target == other._target; }
  bool operator==(const T* other) const { return _target == other; }

  T* Raw() const { return _target; }
  const std::shared_ptr<LifeToken>& LifeOf() const { return _life; }

 private:
  T* _target = nullptr;
  std::shared_ptr<LifeToken> _life;
};

}  // namespace engine
