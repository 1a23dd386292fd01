#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class BoxSprite;
class FieldReader;
}  // namespace engine

namespace Grimwick::Controller {

class ControllerLevel;
class ControllerPlayer;

// The level's exit: the player walking into its solid collider asks the level controller for victory.
// A box drawn on its object shows the gate: barred while a hostage is locked up or an enemy lives, open
// (lit, its EXIT sign green) once the level can be won there.
class EndGate : public MyMonoBehavior {
 public:
  EndGate() : MyMonoBehavior(kUpdate) {}

  ControllerPlayer* controllerPlayer = nullptr;
  ControllerLevel* controllerLevel = nullptr;
  std::string spriteLocked = "Props/ExitGateLocked";
  std::string spriteOpen = "Props/ExitGate";

  // Template fields: "spriteLocked", "spriteOpen" (pictures; "" keeps the box's own look).
  void ReadFields(engine::FieldReader& fields);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void UpdateNew() override;
  // Whether the gate shows itself open (1), barred (0), or has not shown either yet (-1).
  int shownOpen() const { return _shownOpen; }

 protected:
  void Start() override;

 private:
  void Fetch();

  engine::Ref<engine::BoxSprite> _look;
  int _shownOpen = -1;                 // which look is on, once one is
  std::string _lockedFile, _openFile;  // found at Start
};

}  // namespace Grimwick::Controller
