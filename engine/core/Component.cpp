/*
 * Gives components access to their object's transform and turns changes of the enabled flag into
 * live or dead transitions in the current World.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Here only the flag changes; the World is not told.
  if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroyed()) return;
  World& world = World::Current();
  if (enabled && !_live) {
    world.MakeLive(this);
  } else if (!enabled && _live) {
    world.MakeDead(this);
  }
}

}  // namespace engine
