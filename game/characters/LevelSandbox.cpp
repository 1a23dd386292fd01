#include "game/characters/LevelSandbox.h"

#include <memory>
#include <stdexcept>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/templates/Template.h"
#include "game/GameComponents.h"
#include "game/audio/ManagerSound.h"
#include "game/characters/CharacterComponents.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ManagerPool.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerElevator.h"
#include "game/level/LevelComponents.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick {

void LevelSandbox::PrepareServices() {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  RegisterCharacterComponents();
  RegisterLevelComponents();
  if (!ServiceLocator::ServiceAvailable<Manager::ManagerAnimDuration>()) {
    // Plain services of the start-up sequence live for the whole process, so this one does too.
    static Manager::ManagerAnimDuration durations;
    ServiceLocator::AddService(&durations);
  }
  if (!ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    static Manager::ManagerEvents events;
    ServiceLocator::AddService(&events);
  }
  if (!ServiceLocator::ServiceAvailable<Manager::ManagerPool>()) {
    static Manager::ManagerPool pool;
    pool.ClearAllPool();  // copies of an earlier world are gone with it
    ServiceLocator::AddService(&pool);
  }
  if (!ServiceLocator::ServiceAvailable<Manager::ManagerWeapon>()) {
    // The player's own weapon levels and durability, as the scene flow would have loaded them.
    static Manager::ManagerWeapon weapons;
    weapons.Initialize();  // again on every registration: a new run starts from what is saved
    ServiceLocator::AddService(&weapons);
  }
  if (!ServiceLocator::ServiceAvailable<Controller::ControllerElevator>()) {
    static Controller::ControllerElevator elevators;
    elevators.Clear();  // stops of an earlier world are gone with it
    ServiceLocator::AddService(&elevators);
  }
  if (!ServiceLocator::ServiceAvailable<Manager::ManagerInvoke>()) {
    engine::GameObject::Create("ManagerInvoke")->AddComponent<Manager::ManagerInvoke>();
  }
  if (!ServiceLocator::ServiceAvailable<Manager::ManagerSound>()) {
    engine::GameObject::Create("ManagerSound")->AddComponent<Manager::ManagerSound>();
  }
}

engine::GameObject* LevelSandbox::Open(engine::World& world, const std::string& name) {
  (void)world;  // the level goes into the current world's scene
  PrepareServices();
  std::string path = "Level/" + name;
  const engine::Template* level = engine::Template::Load(path);
  if (!level) throw std::runtime_error(path + ": no such level template");
  return level->Instantiate();
}

}  // namespace Grimwick
