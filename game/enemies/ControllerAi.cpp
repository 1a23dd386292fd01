/*
 * Carries out enemy skills by queuing input keys and then asking AttackBehavior to start the move.
 * Each move returns its animation length in seconds, or 0 when it did not start, and AIAttack
 * builds its rest time from that value.
 */
#include "game/enemies/ControllerAi.h"

#include "game/characters/CharacterState.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/combat/AttackBehavior.h"

namespace Grimwick::Controller {

// Without a duration table the length is 0, which AIAttack handles with its short retry delay.
float ControllerAi::Duration(EState state) const { return MgAnimDuration ? MgAnimDuration->GetDuration(state) : 0; }

float ControllerAi::ComboDam1() {
  if (!attackBehavior) return 0;
  inputKeys.push_back(InputKey::Bunch);
  return attackBehavior->ComboDam(true) ? Duration(EState::combo_dam_1) : 0;
}

float ControllerAi::ComboDam2() {
  if (!attackBehavior) return 0;
  // One key per blow: two are queued and both lengths are added, so blows of 0.4 s and 0.5 s
  // return 0.9.
  inputKeys.push_back(InputKey::Bunch);
  inputKeys.push_back(InputKey::Bunch);
  return attackBehavior->ComboDam(false) ? Duration(EState::combo_dam_1) + Duration(EState::combo_dam_2) : 0;
}

float ControllerAi::ComboDa1() {
  if (!attackBehavior) return 0;
  inputKeys.push_back(InputKey::Kick);
  return attackBehavior->ComboDa(false) ? Duration(EState::combo_da_1) : 0;
}

float ControllerAi::ComboDa2() {
  if (!attackBehavior) return 0;
  inputKeys.push_back(InputKey::Kick);
  inputKeys.push_back(InputKey::Kick);
  return attackBehavior->ComboDa(true) ? Duration(EState::combo_da_1) + Duration(EState::combo_da_2) : 0;
}

float ControllerAi::Dap() {
  if (!attackBehavior) return 0;
  return attackBehavior->Dap() ? Duration(EState::dap) : 0;
}

float ControllerAi::DapCao() {
  if (!attackBehavior || !characterState) return 0;
  characterState->state = EState::chay;
  return attackBehavior->DaCao() ? Duration(EState::dap_cao) : 0;
}

}  // namespace Grimwick::Controller
