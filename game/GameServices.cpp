// The composition root of the game's services: the one file that sees every folder's managers.
#include "game/GameServices.h"

#include "game/characters/ManagerAnimDuration.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerElevator.h"
#include "game/services/ManagerAdjust.h"
#include "game/services/ManagerAdmob.h"
#include "game/services/ManagerFacebook.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/services/ManagerFirebaseCore.h"
#include "game/services/ManagerFirebaseRemote.h"
#include "game/ui/ManagerUi.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick {

// Who builds the list: the game's start-up builds every slot; a level on its own only the slots marked
// for it, and none that a caller registered already.
enum class GameServices::Scope { Game, Level };

template <class T>
T* GameServices::Build(Scope scope) {
  if (scope == Scope::Level && ServiceLocator::ServiceAvailable<T>()) return nullptr;
  return ServiceLocator::AddService(ServiceLocator::Construct<T>());
}

void GameServices::AddPlainServices(Scope scope) {
  const bool game = scope == Scope::Game;
  // Every slot keeps its line; a slot without `if (game)` is one a level needs on its own.
  /* 1 */ Build<Manager::ManagerEvents>(scope);
  /* 2 */ Build<Manager::ManagerPool>(scope);
  /* 3 */ if (game) Build<Manager::ManagerData>(scope)->Initialize();
  /* 4 */ Build<Manager::ManagerAnimDuration>(scope);
  // A level on its own starts from the player's saved weapon levels and durability, as the scene flow would.
  /* 5 */ if (auto* weapons = Build<Manager::ManagerWeapon>(scope)) weapons->Initialize();
  /* 6 */ Build<Controller::ControllerElevator>(scope);
}

void GameServices::AddLevelServices() { AddPlainServices(Scope::Level); }

async::Task<void> ServiceLocator::InitializeAsync() {
  GameServices::AddPlainServices(GameServices::Scope::Game);
  /* 7 */ AddService(Construct<Manager::ManagerAdjust>())->Initialize();
  /* 8 */ AddService(Construct<Manager::ManagerUi>())->Initialize();
  /* 9 */ AddService(Construct<Manager::ManagerFacebook>())->Initialize();
  /* 10 */ AddService(Construct<Manager::ManagerFirebaseRemote>());
  /* 11 */ AddService(Construct<Manager::ManagerFirebaseAnalytics>());
  /* 12 */ co_await AddService(Construct<Manager::ManagerFirebaseCore>())->Initialize();
  /* 13 */ AddService(Construct<Manager::ManagerAdmob>());
  FinishInitialize();
  co_return;
}

void ServiceLocator::Reset() {
  // An ad show waiting for its answer holds callbacks into the services about to go.
  Manager::ManagerAdmob::ForgetPending();
  // A restart reaches analytics again only once its start-up has run again.
  Manager::ManagerFirebaseAnalytics::initCompleted = false;
  ForgetAll();
}

}  // namespace Grimwick
