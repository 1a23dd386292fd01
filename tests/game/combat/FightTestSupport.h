/*
 * Sets the common ground for combat tests: the constructor applies the fight layer matrix and lays
 * a floor, so both exist before a fighter is spawned. Make spawns a prefab and looks up its combat
 * parts once, and the player and dummy builders go through it. The component pointers are borrowed
 * from the spawned object, so they are of use only while that object lives.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "game/characters/ControllerPlayer.h"
#include "game/combat/AttackBehavior.h"
#include "game/combat/ControllerCollision.h"
#include "game/combat/FightLayers.h"
#include "game/combat/TakeDamageBehavior.h"
#include "game/enemies/AI.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace GrimwickTest {

// Fighters with their combat parts, on a floor, under the level's layer matrix.
class FightWorldTest : public CharacterWorldTest {
 protected:
  FightWorldTest() {
    Grimwick::BehaviorBase::FightLayers::Apply();
    Floor();
  }

  struct Combatant {
    Fighter f;
    Grimwick::BehaviorBase::AttackBehavior* attack = nullptr;
    Grimwick::BehaviorBase::TakeDamageBehavior* damage = nullptr;
    Grimwick::Controller::ControllerCollision* zone = nullptr;
    Grimwick::Controller::ControllerPlayer* player = nullptr;
    Grimwick::BehaviorBase::CharacterState& S() const { return *f.state; }
  };

  Combatant Make(const std::string& path, engine::Vector2 feet) {
    Combatant c;
    c.f = Spawn(path, feet);
    c.attack = c.f.object->GetComponent<Grimwick::BehaviorBase::AttackBehavior>();
    c.damage = c.f.object->GetComponent<Grimwick::BehaviorBase::TakeDamageBehavior>();
    // Searched through the children, because the zone has a game object of its own that a test can
    // switch off apart from the body.
    c.zone = c.f.object->GetComponentInChildren<Grimwick::Controller::ControllerCollision>(true);
    c.player = c.f.object->GetComponent<Grimwick::Controller::ControllerPlayer>();
    return c;
  }
  Combatant MakePlayer(engine::Vector2 feet = {0, 0}) { return Make("Prefab/Characters/Player", feet); }
  // An enemy that stands where it is put: no thinking, no walking.
  Combatant MakeDummy(engine::Vector2 feet, float facing = -1) {
    Combatant c = Make("Prefab/Characters/Enemy", feet);
    c.f.object->GetComponent<Grimwick::BehaviorAI::AI>()->SetEnabled(false);
    // Mirroring on x turns the fighter: 1 looks toward +x and the default -1 toward -x, so a dummy
    // placed to the right of the player faces it.
    c.f.object->transform().SetLocalScale({facing, 1, 1});
    return c;
  }
};

}  // namespace GrimwickTest
