#include "game/LevelSandbox.h"

#include <stdexcept>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/templates/Template.h"
#include "game/GameComponents.h"
#include "game/GameServices.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick {

void LevelSandbox::PrepareServices() {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  GameServices::AddLevelServices();
  // Scene components in the game; a level opened on its own has no start-up scene to hold them.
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
