#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/core/ComponentAllocator.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Look-ups by type run every frame, and dynamic_cast walks the class hierarchy and compares type names
// each time. The answer only depends on the component's concrete class, so each concrete class gets a
// small number when it is first added, and each looked-up type keeps, per concrete class, whether it
// converts and at which offset: after the first look-up a conversion is two loads and an add.
class ComponentTypeIndex {
 public:
  static constexpr std::uint32_t kCapacity = 1024;
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // beyond the capacity: dynamic_cast is used

  template <class T>
  static std::uint32_t Of() {
    static const std::uint32_t index = Next();
    return index;
  }

 private:
  static std::uint32_t Next();
};

// Per looked-up type T: 0 = not asked yet, 1 = does not convert, otherwise offset * 4 + 2. Relaxed
// atomics because start-up's warming threads build objects too; racing writers store the same value.
template <class T>
class ComponentCastCache {
 public:
  static std::atomic<std::intptr_t> entries[ComponentTypeIndex::kCapacity];
};
template <class T>
std::atomic<std::intptr_t> ComponentCastCache<T>::entries[ComponentTypeIndex::kCapacity] = {};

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

  // This component as T (a base class or its own class), or null; what dynamic_cast<T*> gives.
  template <class T>
  T* As() {
    const std::uint32_t index = _typeIndex;
    if (index >= ComponentTypeIndex::kCapacity) return dynamic_cast<T*>(this);
    std::intptr_t entry = ComponentCastCache<T>::entries[index].load(std::memory_order_relaxed);
    if (entry == 0) entry = LearnCast<T>(index);
    if (entry == 1) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + (entry - 2) / 4);
  }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  template <class T>
  std::intptr_t LearnCast(std::uint32_t index) {
    T* cast = dynamic_cast<T*>(this);
    const std::intptr_t entry =
        cast ? (reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(this)) * 4 + 2 : std::intptr_t{1};
    ComponentCastCache<T>::entries[index].store(entry, std::memory_order_relaxed);
    return entry;
  }

  std::uint32_t _typeIndex = ComponentTypeIndex::kNone;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;  // OnEnable has run and OnDisable has not yet
};

}  // namespace engine
