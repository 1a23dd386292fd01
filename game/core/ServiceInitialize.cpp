#include "game/core/ServiceInitialize.h"

#include "async/Delay.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/ManagerData.h"
#include "game/core/NoAwait.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick {

void ServiceInitialize::Awake() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
  NoAwait(StartGame());
}

async::Task<void> ServiceInitialize::StartGame() {
  co_await ServiceLocator::Initialize();
  // Real time: the pause must not stretch if something set the game's time scale to 0.
  co_await async::Delay(kStartDelayMs);
  engine::SceneManager::LoadScene("Loading");
  // [analytics] ServiceLocator::GetService<Manager::ManagerFirebaseAnalytics>()->TrackFTUE();
}

void ServiceInitialize::SaveGame() {
  ServiceLocator::GetService<Manager::ManagerData>()->Save();
  ServiceLocator::GetService<Manager::ManagerWeapon>()->Save();
}

void ServiceInitialize::TrackQuit() {
  // [level + analytics] Only a level that is running and not won counts as quit:
  // if (ServiceLocator::ServiceAvailable<Controller::ControllerLevel>() &&
  //     !ServiceLocator::GetService<Controller::ControllerLevel>()->won) {
  //   ServiceLocator::GetService<Manager::ManagerFirebaseAnalytics>()->TrackPlay(level_result::level_quit);
  // }
}

void ServiceInitialize::OnApplicationPause(bool paused) {
  // Resuming has nothing to save.
  if (paused) SaveGame();
}

void ServiceInitialize::OnApplicationQuit() {
  TrackQuit();
  SaveGame();
}

}  // namespace Grimwick
