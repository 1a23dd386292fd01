#include "game/core/ServiceLocator.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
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

void* ServiceLocator::TryFind(std::type_index key) {
  auto& services = State().services;
  auto it = services.find(key);
  return it == services.end() ? nullptr : it->second;
}

void* ServiceLocator::Find(std::type_index key, const std::string& (*typeName)()) {
  auto& services = State().services;
  auto it = services.find(key);
  if (it == services.end()) {
    const std::string& name = typeName();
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

void ServiceLocator::ForgetAll() {
  Registry& registry = State();
  registry.services.clear();
  registry.status = InitializeStatus::Unknown;
  while (!registry.owned.empty()) registry.owned.pop_back();
}

void ServiceLocator::FinishInitialize() { State().status = InitializeStatus::Done; }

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

}  // namespace Grimwick
