#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/templates/TypeRegistry.h"

namespace engine {

class FieldReader;

// Maps a component type name used in templates to the code that adds the component to an object and
// reads its fields. Game code registers its components once at start-up.
class ComponentRegistry : public TypeRegistry<Component*, GameObject&, FieldReader&> {
 public:
  using TypeRegistry::Register;

  // Throws TemplateError naming the type when it is unknown.
  static Component* Create(const std::string& typeName, GameObject& owner, FieldReader& fields);

  // Registers a default-constructible component. If T has `void ReadFields(engine::FieldReader&)`, it is
  // called right after the component is added (before the object wakes up).
  template <class T>
  static void Register(const std::string& typeName) {
    Register(typeName, [](GameObject& owner, FieldReader& fields) -> Component* {
      T* component = owner.AddComponent<T>();
      if constexpr (requires(T& t, FieldReader& f) { t.ReadFields(f); }) component->ReadFields(fields);
      return component;
    });
  }

  // Registers T unless something already answers to `typeName`, so registering twice changes nothing
  // and a stand-in a test put there first stays. Every start-up registration goes through this.
  template <class T>
  static void RegisterIfAbsent(const std::string& typeName) {
    if (!Has(typeName)) Register<T>(typeName);
  }
};

}  // namespace engine
