#pragma once

#include "game/core/MyMonoBehavior.h"

namespace Grimwick::Controller {

class ControllerLevel;
class ControllerPlayer;

// The level's exit: the player walking into its solid collider asks the level controller for victory.
class EndGate : public MyMonoBehavior {
 public:
  EndGate() : MyMonoBehavior(0) {}

  ControllerPlayer* controllerPlayer = nullptr;
  ControllerLevel* controllerLevel = nullptr;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Start() override;

 private:
  void Fetch();
};

}  // namespace Grimwick::Controller
