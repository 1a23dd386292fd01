#pragma once

#include "game/ui/UiBar.h"

namespace Grimwick::BehaviorBase {
class CharacterState;
}

namespace Grimwick::UI {

// The player's health as a share of the maximum, updated on each change.
class UiHealth : public UiBar {
 public:
  BehaviorBase::CharacterState* characterState = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHealthChange();
  engine::Ref<BehaviorBase::CharacterState> _state;
};

}  // namespace Grimwick::UI
