/*
 * Runs the factory registered under a type name; an unknown name fails at the record being read.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/templates/FieldReader.h"

namespace engine {

Component* ComponentRegistry::Create(const std::string& typeName, GameObject& owner, FieldReader& fields) {
  const Factory* factory = Find(typeName);
  if (!factory) fields.FailHere("unknown component type \"" + typeName + "\"");
  return (*factory)(owner, fields);
}

}  // namespace engine
