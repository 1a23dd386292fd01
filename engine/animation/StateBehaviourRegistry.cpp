/*
 * Builds a state behaviour through the factory registered for its type name; FailHere must not
 * return, as the factory is dereferenced next.
 */
#include "engine/animation/StateBehaviourRegistry.h"

namespace engine {

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(const std::string& typeName,
                                                                      const JsonReader& record) {
  const Factory* factory = Find(typeName);
  if (!factory) record.FailHere("unknown state behaviour type \"" + typeName + "\"");
  return (*factory)(record);
}

}  // namespace engine
