#pragma once

#include "game/characters/ControllerStick.h"
#include "game/characters/EState.h"
#include "game/enemies/AiSkill.h"

namespace Grimwick::Controller {

// The enemy's controller: each skill queues the keys a player would have pressed and starts the move on
// the melee behaviour. Each returns the seconds its moves take, or 0 when nothing started.
class ControllerAi : public ControllerStick {
 public:
  ControllerAi() = default;

  float ComboDam1();
  float ComboDam2();
  float ComboDa1();
  float ComboDa2();
  float Dap();
  float DapCao();

 private:
  float Duration(EState state) const;
};

}  // namespace Grimwick::Controller
