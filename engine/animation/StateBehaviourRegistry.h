#pragma once

#include <memory>
#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/json/JsonReader.h"
#include "engine/templates/TypeRegistry.h"

namespace engine {

// Maps the behaviour type names used in animation graphs to the code that builds them from their record
// (read with the data files' reader, which raises AnimationDataError naming the place). The game
// registers its behaviours at start-up, before any graph is loaded.
class StateBehaviourRegistry : public TypeRegistry<std::unique_ptr<StateMachineBehaviour>, const JsonReader&> {
 public:
  // Throws AnimationDataError naming the type when it is unknown.
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName, const JsonReader& record);
};

}  // namespace engine
