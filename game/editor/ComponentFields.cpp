/*
 * Finds out which fields a component type reads by running its registered reader on a scratch
 * object and keeping what a JsonFieldProbe noted meanwhile. Of does this once for each cache key
 * and answers later calls from a static map; Find searches that answer for one field name.
 */
#include "game/editor/ComponentFields.h"

#include <exception>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::Editor {

namespace {

// The reader is given this location and the uses are filtered by it, so a field read under another
// location does not appear among the component's own.
constexpr const char* kLocation = "fields";

bool IsReference(const nlohmann::json& value) { return value.is_object() && value.contains("ref"); }

}  // namespace

bool ComponentFields::Editable(Shape shape) {
  switch (shape) {
    case Shape::Bool:
    case Shape::Int:
    case Shape::Float:
    case Shape::Vector2:
    case Shape::Color:
    case Shape::IntList:
    case Shape::Choice:
    case Shape::ChoiceList:
      return true;
    default:
      return false;
  }
}

const std::vector<ComponentFields::Use>& ComponentFields::Of(const std::string& type,
                                                            const nlohmann::ordered_json& record) {
  static std::map<std::string, std::vector<Use>> cache;
  static const std::vector<Use> none;
  if (!record.is_object() || !engine::ComponentRegistry::Has(type)) return none;
  // The key is the type and the field names in record order, as in "Mover\nspeed\nrange". Values
  // are not part of it, so editing a number finds the same entry, while adding a field makes a new
  // one.
  std::string key = type;
  nlohmann::json plain = nlohmann::json::object();
  for (auto it = record.begin(); it != record.end(); ++it) {
    if (it.key() == "type" || IsReference(it.value())) continue;
    key += "\n" + it.key();
    plain[it.key()] = nlohmann::json(it.value());
  }
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  std::vector<Use> uses;
  engine::GameObject* scratch = engine::GameObject::Create("ComponentFields");
  // Made inactive before the component is created on it, so the component does not wake.
  scratch->SetActive(false);
  {
    engine::JsonFieldProbe probe;
    try {
      engine::FieldReader reader(plain, kLocation, nullptr);
      engine::ComponentRegistry::Create(type, *scratch, reader);
    } catch (const std::exception&) {
      // What was asked before the reader stopped is still known; the level's build reports the problem.
    }
    for (const Use& use : probe.Uses()) {
      if (use.location == kLocation) uses.push_back(use);
    }
  }
  engine::GameObject::DestroyImmediate(scratch);
  // Map entries stay where they are as others are added, and nothing here erases one, so the
  // returned reference and the pointers from Find stay valid.
  return cache.emplace(std::move(key), std::move(uses)).first->second;
}

const ComponentFields::Use* ComponentFields::Find(const std::string& type, const nlohmann::ordered_json& record,
                                                  const std::string& field) {
  for (const Use& use : Of(type, record)) {
    if (use.field == field) return &use;
  }
  return nullptr;
}

}  // namespace Grimwick::Editor
