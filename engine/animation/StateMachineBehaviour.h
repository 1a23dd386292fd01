#pragma once

namespace engine {

class Animator;

// Logic attached to a state of an animation graph. One instance serves every animator that uses the
// graph, so it keeps no per-character state: what it needs it finds through the animator.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/) {}
  virtual void OnStateExit(Animator& /*animator*/) {}
};

}  // namespace engine
