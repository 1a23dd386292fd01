/*
 * Numbers component classes for the cast cache and turns changes of a component's enabled flag
 * into live or dead transitions in the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

std::uint32_t ComponentTypeIndex::Next() {
  static std::atomic<std::uint32_t> next{0};
  const std::uint32_t index = next.fetch_add(1, std::memory_order_relaxed);
  // Indices 0 to 1023 fit the cache; later classes get kNone, which sends As to dynamic_cast.
  return index < kCapacity ? index : kNone;
}

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Only the flag changes here.
  if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroyed()) return;
  World& world = World::Current();
  if (enabled && !_live) {
    world.MakeLive(this);
  } else if (!enabled && _live) {
    world.MakeDead(this);
  }
}

}  // namespace engine
