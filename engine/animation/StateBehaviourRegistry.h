#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

// Maps the behaviour type names used in animation graphs to the code that builds them from their JSON
// record. The game registers its behaviours at start-up, before any graph is loaded.
class StateBehaviourRegistry {
 public:
  // `location` names the record in errors ("content/Animation/Player.json: states[3].behaviours[0]").
  using Factory =
      std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& record, const std::string& location)>;

  static void Register(const std::string& typeName, Factory factory);
  static bool Has(const std::string& typeName);
  // Throws AnimationDataError naming the type when it is unknown.
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName, const nlohmann::json& record,
                                                       const std::string& location);
};

}  // namespace engine
