#include "game/ServiceInitialize.h"

#include "async/Delay.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ManagerData.h"
#include "game/core/NoAwait.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick {

void ServiceInitialize::Awake() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
  NoAwait(StartGame());
}

async::Task<void> ServiceInitialize::StartGame() {
  co_await ServiceLocator::Initialize();
  if (startLevel > 0) {
    auto* data = ServiceLocator::GetService<Manager::ManagerData>();
    data->PlayLevelForRun(startLevel);
    data->gameFlow = GameFlow::SceneGamePlay;
  }
  // Real time: the pause must not stretch if something set the game's time scale to 0.
  co_await async::Delay(kStartDelayMs);
  engine::SceneManager::LoadScene("Loading");
  Manager::ManagerFirebaseAnalytics::TrackFTUE();
}

void ServiceInitialize::SaveGame() {
  // Both managers' entries go to disk in one write.
  engine::PlayerPrefs::Batch batch;
  ServiceLocator::GetService<Manager::ManagerData>()->Save();
  ServiceLocator::GetService<Manager::ManagerWeapon>()->Save();
}

void ServiceInitialize::TrackQuit() {
  // Only a level that is running and has no outcome yet (won, or failed into the game over) counts as quit.
  const auto* level = ServiceLocator::TryGet<Controller::ControllerLevel>();
  if (!level) return;
  if (!level->won && !level->failed) {
    Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_quit);
  }
}

void ServiceInitialize::OnApplicationPause(bool paused) {
  // Resuming has nothing to save.
  // A paused app may be killed without another word: what it saves has to be on disk before it sleeps.
  if (paused) {
    SaveGame();
    engine::PlayerPrefs::WaitForSave();
    Manager::AnalyticsSink::Flush();
  }
}

void ServiceInitialize::OnApplicationQuit() {
  TrackQuit();
  SaveGame();
  engine::PlayerPrefs::WaitForSave();
  Manager::AnalyticsSink::Flush();
}

}  // namespace Grimwick
