#include "engine/templates/ComponentRegistry.h"

#include <unordered_map>

#include "engine/templates/FieldReader.h"

namespace engine {

namespace {
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::unordered_map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  // A later registration replaces an earlier one: tests register their own stand-ins under real names.
  Factories()[typeName] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) != 0; }

Component* ComponentRegistry::Create(const std::string& typeName, GameObject& owner, FieldReader& fields) {
  auto it = Factories().find(typeName);
  if (it == Factories().end()) throw TemplateError(fields.Location() + ": unknown component type \"" + typeName + "\"");
  return it->second(owner, fields);
}

}  // namespace engine
