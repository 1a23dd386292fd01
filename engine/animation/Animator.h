#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimatorController;
class FieldReader;

// Runs an animation graph for one character. A trigger or a bool change enters its state at once: the
// old state's exit entries and behaviours run, then the new state's behaviours and the timeline entries
// due at time 0. Later timeline entries fire on the physics steps that reach their time, so pushes and
// flags keep in step with the physics. A trigger re-enters the state it names even when that state is
// already current (an idle sent again restarts the standing animation).
//
// Template field: "controller" (graph path, e.g. "Animation/Player").
class Animator : public Behaviour {
 public:
  Animator() : Behaviour(kFixedUpdate) {}

  void ReadFields(FieldReader& fields);

  const AnimatorController* controller() const { return _controller; }
  // Enters the graph's default state when the animator is live (or when it next becomes live).
  void SetController(const AnimatorController* controller);

  // Ignored while the animator is not live, and for names the graph does not know.
  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // -1 before the first state was entered.
  int currentState() const { return _state; }
  std::string_view currentStateName() const;
  float stateTime() const { return _stateTime; }
  // How many triggers entered a state (tests and tools count sends with it).
  std::int64_t triggerCount() const { return _triggerCount; }

  // Delivered to the receivers; public so tools can replay a timeline.
  void Deliver(const AnimationEvent& event);

  void FixedUpdate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Enter(int state);
  void FindReceivers();

  const AnimatorController* _controller = nullptr;
  std::vector<std::uint8_t> _bools;
  std::vector<IAnimationEventReceiver*> _receivers;
  int _state = -1;
  float _stateTime = 0;
  std::size_t _nextEvent = 0;
  std::int64_t _triggerCount = 0;
  std::uint64_t _entries = 0;
  bool _live = false;
  // Guards against a behaviour or receiver sending a trigger while a state is being entered: the newer
  // request wins once the current entry is done.
  int _entering = 0;
  int _pending = -1;
};

}  // namespace engine
