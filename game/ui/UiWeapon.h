#pragma once

#include "game/ui/UiBar.h"

namespace Grimwick::BehaviorBase {
class CharacterState;
}
namespace Grimwick::Manager {
class ManagerWeapon;
}

namespace Grimwick::UI {

// The durability left on the weapon in hand.
class UiWeapon : public UiBar {
 public:
  BehaviorBase::CharacterState* characterState = nullptr;
  Manager::ManagerWeapon* mgWeapon = nullptr;

  void UpdateNew() override;

 protected:
  void Start() override;

 private:
  engine::Ref<BehaviorBase::CharacterState> _state;
};

}  // namespace Grimwick::UI
