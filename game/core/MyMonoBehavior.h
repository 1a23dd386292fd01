#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Grimwick {

// Base of the game's scene components. The engine's frame callbacks are sealed here and forward to the
// ...New hooks only while `updateActive` is set, so any component can be frozen by one flag without
// leaving the engine's hook lists.
class MyMonoBehavior : public engine::Behaviour {
 public:
  ~MyMonoBehavior() override = default;

  bool updateActive = true;

  // Slot order matters to subclasses that chain to a base implementation; keep it.
  virtual void UpdateNew() {}
  virtual void FixedUpdateNew() {}
  virtual void LateUpdateNew() {}
  // Raised by the particle system regardless of `updateActive`.
  virtual void OnParticleUpdateJobScheduledNew() {}

  void Update() final {
    if (updateActive) UpdateNew();
  }
  void FixedUpdate() final {
    if (updateActive) FixedUpdateNew();
  }
  void LateUpdate() final {
    if (updateActive) LateUpdateNew();
  }

 protected:
  // `hooks` names the engine lists the component joins (engine::Behaviour::Hook); a component that only
  // needs UpdateNew should pass kUpdate to stay off the other per-frame loops.
  explicit MyMonoBehavior(std::uint8_t hooks = kAllHooks) : engine::Behaviour(hooks) {}
};

}  // namespace Grimwick
