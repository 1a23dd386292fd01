/*
 * Routes each animation event to the part of the character that acts on it, chosen by the event's
 * kind. Flags are written to CharacterState, pushes drive the AddForceByAnimator, and calls run a
 * handler from a small list searched by name. Both components are looked up on first use and then
 * kept. An event whose target or name is not found is dropped silently.
 */
#include "game/characters/CharacterAnimationEvents.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/AddForceByAnimator.h"
#include "game/characters/CharacterState.h"

namespace Grimwick::BehaviorBase {

void CharacterAnimationEvents::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("push", push); }

void CharacterAnimationEvents::SetCallHandler(std::string name, engine::Callback handler) {
  for (auto& [n, h] : _calls) {
    if (n == name) {
      h = std::move(handler);
      return;
    }
  }
  _calls.emplace_back(std::move(name), std::move(handler));
}

void CharacterAnimationEvents::RemoveCallHandler(std::string_view name) {
  for (auto it = _calls.begin(); it != _calls.end(); ++it) {
    if (it->first == name) {
      // SetCallHandler keeps names unique, so one erase is enough. It also invalidates the
      // iterator, so the loop must end here.
      _calls.erase(it);
      return;
    }
  }
}

bool CharacterAnimationEvents::HasCallHandler(std::string_view name) const {
  for (const auto& [n, h] : _calls) {
    if (n == name) return true;
  }
  return false;
}

CharacterState* CharacterAnimationEvents::State() {
  // A failed lookup leaves the pointer null, so the next flag event tries again.
  if (!_state) _state = gameObject()->GetComponent<CharacterState>();
  return _state;
}

void CharacterAnimationEvents::OnAnimationEvent(const engine::AnimationEvent& event) {
  using Kind = engine::AnimationEvent::Kind;
  switch (event.kind) {
    case Kind::Flag: {
      CharacterState* s = State();
      if (!s) return;
      if (event.name == "attacking") {
        s->attacking = event.value;
      } else if (event.name == "knockout") {
        s->knockout = event.value;
      } else if (event.name == "protecting") {
        s->protecting = event.value;
      }
      return;
    }
    case Kind::Push:
    case Kind::PushOff: {
      if (!push) push = gameObject()->GetComponentInChildren<AddForceByAnimator>(true);
      AddForceByAnimator* p = push.Get();
      if (!p) return;
      if (event.kind == Kind::PushOff) {
        p->SetEnabled(false);
        return;
      }
      // The force goes in before the component is enabled, because enabling it is what uses the
      // force.
      p->addForce = event.force;
      // Switching it on is what pushes, so a push that is still on is switched off first.
      p->SetEnabled(false);
      p->SetEnabled(true);
      return;
    }
    case Kind::Call:
      for (const auto& [name, handler] : _calls) {
        if (name == event.name) {
          // Runs a copy, since a handler may set or remove handlers and so change _calls while it
          // is running.
          engine::Callback h = handler;
          if (h && h.OwnerAlive()) h();
          return;
        }
      }
      return;
  }
}

}  // namespace Grimwick::BehaviorBase
