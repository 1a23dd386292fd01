/*
 * Plays a shared, read-only graph for one object, keeping only the current state index, the time
 * in it, the next timeline position and the bool values here. Triggers and bool changes are looked
 * up in the graph and go through Enter, which runs the exit and entry work. FixedUpdate then moves
 * time on and delivers later entries through Deliver to receivers gathered when the animator was
 * enabled.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"

namespace engine {

namespace {
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

void Animator::ReadFields(FieldReader& fields) {
  if (!fields.Has("controller")) return;
  std::string path;
  fields.Read("controller", path);
  try {
    SetController(AnimatorController::Load(path));
  } catch (const std::exception& e) {
    fields.Fail("controller", e.what());
  }
}

// Bools start out false. The state goes back to -1 before Enter, so an index from the old graph is
// not used on the new one and the old state's exit entries do not run.
void Animator::SetController(const AnimatorController* controller) {
  _controller = controller;
  _bools.assign(controller ? controller->bools().size() : 0, 0);
  _state = -1;
  _nextEvent = 0;
  _stateTime = 0;
  if (_live && _controller) Enter(_controller->defaultState());
}

void Animator::OnEnable() {
  _live = true;
  // Receivers must be known before Enter, or entries at time 0 would reach nobody. The list is
  // rebuilt only here, so a component added later hears nothing until the next enable.
  FindReceivers();
  // A character switched off and on again carries on in its state; only the first start enters the default.
  if (_controller && _state < 0) Enter(_controller->defaultState());
}

void Animator::OnDisable() { _live = false; }

void Animator::FindReceivers() {
  _receivers.clear();
  GameObject* owner = gameObject();
  if (!owner) return;
  for (const auto& c : owner->Components()) {
    if (c->IsDestroyed()) continue;
    if (auto* r = c->As<IAnimationEventReceiver>()) _receivers.push_back(r);
  }
}

void Animator::SetTrigger(std::string_view name) {
  if (!_live || !_controller) return;
  int state = _controller->FindTrigger(name);
  if (state < 0) return;
  ++_triggerCount;
  Enter(state);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!_controller) return;
  int index = _controller->FindBool(name);
  if (index < 0) return;
  bool changed = (_bools[static_cast<std::size_t>(index)] != 0) != value;
  // The value is stored even while the animator is off, but only a change made while live enters a
  // state. If several states wait for the same value, the first in graph order wins.
  _bools[static_cast<std::size_t>(index)] = value ? 1 : 0;
  if (!changed || !_live) return;
  const auto& states = _controller->states();
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].whenBool == name && states[i].whenBoolValue == value) {
      Enter(static_cast<int>(i));
      return;
    }
  }
}

bool Animator::GetBool(std::string_view name) const {
  if (!_controller) return false;
  int index = _controller->FindBool(name);
  return index >= 0 && _bools[static_cast<std::size_t>(index)] != 0;
}

std::string_view Animator::currentStateName() const {
  if (!_controller || _state < 0) return {};
  return _controller->states()[static_cast<std::size_t>(_state)].name;
}

void Animator::Enter(int state) {
  if (_entering > 0) {
    // A later request overwrites an earlier one, so only the last is entered.
    _pending = state;
    return;
  }
  ++_entering;
  const auto& states = _controller->states();
  if (_state >= 0) {
    const AnimatorGraphState& old = states[static_cast<std::size_t>(_state)];
    for (const AnimationEvent& e : old.exit) Deliver(e);
    for (const auto& b : old.behaviours) b->OnStateExit(*this);
  }
  _state = state;
  ++_entries;
  _stateTime = 0;
  _nextEvent = 0;
  const AnimatorGraphState& now = states[static_cast<std::size_t>(state)];
  for (const auto& b : now.behaviours) b->OnStateEnter(*this);
  while (_nextEvent < now.timeline.size() && now.timeline[_nextEvent].time <= 0) Deliver(now.timeline[_nextEvent++]);
  --_entering;
  if (_pending >= 0) {
    int next = _pending;
    // Cleared before the nested Enter, which may queue a request of its own.
    _pending = -1;
    Enter(next);
  }
}

void Animator::Deliver(const AnimationEvent& event) {
  for (IAnimationEventReceiver* r : _receivers) r->OnAnimationEvent(event);
}

void Animator::FixedUpdate() {
  if (!_controller || _state < 0) return;
  _stateTime += Time::deltaTime();
  // Index by position and re-read the state each time: a receiver may enter another state.
  while (true) {
    const AnimatorGraphState& now = _controller->states()[static_cast<std::size_t>(_state)];
    // The tolerance keeps an entry authored on a step boundary on that step despite float sums.
    if (_nextEvent >= now.timeline.size() || now.timeline[_nextEvent].time > _stateTime + kTimeTolerance) break;
    // Counting entries also catches a state that re-enters itself, which comparing _state would
    // miss. The rest of the old timeline is then dropped.
    std::uint64_t before = _entries;
    const AnimationEvent& e = now.timeline[_nextEvent++];
    Deliver(e);
    if (_entries != before) break;
  }
}

}  // namespace engine
