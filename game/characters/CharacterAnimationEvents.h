#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::BehaviorBase {

class AddForceByAnimator;
class CharacterState;

// Where a character's animation timelines land: flags ("attacking", "knockout", "protecting") go to its
// CharacterState, pushes switch its AddForceByAnimator, and calls reach the operation registered under
// their name (the damage receiver registers "AfterTakeDamage"). A call nobody answers does nothing.
//
// Template field: "push" (the AddForceByAnimator; found on the object or a child when left out).
class CharacterAnimationEvents : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  void ReadFields(engine::FieldReader& fields);

  engine::Ref<AddForceByAnimator> push;

  // Replaces an earlier handler of the same name.
  void SetCallHandler(std::string name, engine::Callback handler);
  void RemoveCallHandler(std::string_view name);
  bool HasCallHandler(std::string_view name) const;

  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 private:
  CharacterState* State();

  CharacterState* _state = nullptr;
  std::vector<std::pair<std::string, engine::Callback>> _calls;
};

}  // namespace Grimwick::BehaviorBase
