/*
 * Keeps one process-wide table from behaviour type names to factories and builds behaviours
 * through it. Registering a name again replaces its earlier factory.
 */
#include "engine/animation/StateBehaviourRegistry.h"

#include <unordered_map>

#include "engine/animation/AnimationDataError.h"

namespace engine {

namespace {
std::unordered_map<std::string, StateBehaviourRegistry::Factory>& Factories() {
  // Built on the first call, so registering works even from another file's static initialiser,
  // whatever order those run in.
  static std::unordered_map<std::string, StateBehaviourRegistry::Factory> factories;
  return factories;
}
}  // namespace

void StateBehaviourRegistry::Register(const std::string& typeName, Factory factory) {
  Factories()[typeName] = std::move(factory);
}

bool StateBehaviourRegistry::Has(const std::string& typeName) { return Factories().contains(typeName); }

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(const std::string& typeName,
                                                                      const nlohmann::json& record,
                                                                      const std::string& location) {
  auto it = Factories().find(typeName);
  if (it == Factories().end()) {
    throw AnimationDataError(location + ": unknown state behaviour type \"" + typeName + "\"");
  }
  return it->second(record, location);
}

}  // namespace engine
