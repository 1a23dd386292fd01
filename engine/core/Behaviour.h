#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Collider2D;
struct Collision2D;

// A scripted component: receives the frame and physics-step hooks while live, contacts of its object,
// and the application's pause and quit notices.
class Behaviour : public Component {
 public:
  // Which per-frame lists the behaviour joins; leaving out the hooks it does not use keeps them off the
  // hot loops.
  enum Hook : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };

  ~Behaviour() override = default;

  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  std::uint8_t Hooks() const { return _hooks; }

 protected:
  explicit Behaviour(std::uint8_t hooks = kAllHooks) : _hooks(hooks) {}

 private:
  friend class World;
  std::uint8_t _hooks;
  bool _started = false;
  bool _startQueued = false;
  std::int32_t _slot[3] = {-1, -1, -1};  // index in each hook list while live
};

}  // namespace engine
