#include "game/core/ServiceLocator.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/level/ControllerElevator.h"
#include "game/services/ManagerAdjust.h"
#include "game/services/ManagerAdmob.h"
#include "game/services/ManagerFacebook.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/services/ManagerFirebaseCore.h"
#include "game/services/ManagerFirebaseRemote.h"
#include "game/ui/ManagerUi.h"
#include "game/weapons/ManagerWeapon.h"
#include "vell/core/PluginManager.h"

namespace Grimwick {

namespace {

struct Registry {
  std::unordered_map<std::type_index, void*> services;
  InitializeStatus status = InitializeStatus::Unknown;
  // Destroyed in reverse order of construction, after the map that points into them is gone.
  std::vector<std::shared_ptr<void>> owned;
};

// Made on first use, so scene components may register before, during or after Initialize.
Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

bool ServiceLocator::Contains(std::type_index key) { return State().services.contains(key); }

void ServiceLocator::Store(std::type_index key, void* service) { State().services[key] = service; }

void* ServiceLocator::Find(std::type_index key, const std::string& name) {
  auto& services = State().services;
  auto it = services.find(key);
  if (it == services.end()) {
    // The second half is the dictionary's own look-up error, which callers and logs have always shown.
    std::string lookup = "The given key '" + name + "' was not present in the dictionary.";
    throw NullReferenceException("Service " + name + " not available " + lookup);
  }
  return it->second;
}

void ServiceLocator::EraseIfSame(std::type_index key, void* service) {
  auto& services = State().services;
  auto it = services.find(key);
  if (it != services.end() && it->second == service) services.erase(it);
}

void ServiceLocator::WarnAlreadyAdded(const std::string& name) {
  engine::Log::Warning("Service " + name + " already added.");
}

void ServiceLocator::Own(std::shared_ptr<void> service) { State().owned.push_back(std::move(service)); }

InitializeStatus ServiceLocator::_initializeStatus() { return State().status; }

void ServiceLocator::Reset() {
  Registry& registry = State();
  registry.services.clear();
  registry.status = InitializeStatus::Unknown;
  Manager::ManagerAdmob::ForgetPending();
  while (!registry.owned.empty()) registry.owned.pop_back();
}

async::Task<void> ServiceLocator::Initialize() {
  // Only a finished start-up is refused: a run that failed half-way (still Doing) may be tried again.
  if (State().status == InitializeStatus::Done) {
    engine::Log::Warning("Service locator already initialize.");
    co_return;
  }
  State().status = InitializeStatus::Doing;
  Vell::PluginManager::InitializePlugins();
  co_await InitializeAsync();
}

async::Task<void> ServiceLocator::InitializeAsync() {
  // Fixed order: later services look up earlier ones while they initialise. Every slot keeps its line.
  /* 1 */ AddService(Construct<Manager::ManagerEvents>());
  /* 2 */ AddService(Construct<Manager::ManagerPool>());
  /* 3 */ AddService(Construct<Manager::ManagerData>())->Initialize();
  /* 4 */ AddService(Construct<Manager::ManagerAnimDuration>());
  /* 5 */ AddService(Construct<Manager::ManagerWeapon>())->Initialize();
  /* 6 */ AddService(Construct<Controller::ControllerElevator>());
  /* 7 */ AddService(Construct<Manager::ManagerAdjust>())->Initialize();
  /* 8 */ AddService(Construct<Manager::ManagerUi>())->Initialize();
  /* 9 */ AddService(Construct<Manager::ManagerFacebook>())->Initialize();
  /* 10 */ AddService(Construct<Manager::ManagerFirebaseRemote>());
  /* 11 */ AddService(Construct<Manager::ManagerFirebaseAnalytics>());
  /* 12 */ co_await AddService(Construct<Manager::ManagerFirebaseCore>())->Initialize();
  /* 13 */ AddService(Construct<Manager::ManagerAdmob>());
  State().status = InitializeStatus::Done;
  co_return;
}

}  // namespace Grimwick
