#pragma once

#include <cstddef>

#include "engine/core/ComponentAllocator.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Part of a game object. The life-cycle hooks are called by the world: Awake once when the object
// first becomes active, OnEnable/OnDisable as the component becomes live or stops being live,
// OnDestroy once before it goes away.
class Component : public Object {
 public:
  ~Component() override = default;

  // Components come from ComponentAllocator (see there for why).
  static void* operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) noexcept { ComponentAllocator::Free(memory, size); }

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;  // OnEnable has run and OnDisable has not yet
};

}  // namespace engine
