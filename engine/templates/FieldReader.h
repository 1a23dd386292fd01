#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/json/JsonReader.h"

namespace engine {

class Component;
class GameObject;
class Template;
class TemplateBuild;

// A malformed template. The message names the file and the field, e.g.
// "content/Level/Level_1.json: objects[0].children[2].components[1] (BoxCollider2D).size: expected [x, y]".
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one component's fields from its JSON record in a template: the data files' typed reader, plus
// what only a template has (references to objects and components of the same tree, nested templates,
// resource paths). Every problem throws TemplateError. References to other objects are resolved after
// the whole tree has been built, before it wakes up.
class FieldReader : public JsonReader {
 public:
  // `build` is null outside a template build (references cannot be read then); `text` is the file the
  // record was read from, for the line in errors, or null.
  FieldReader(const nlohmann::json& record, std::string location, TemplateBuild* build,
              const std::string* text = nullptr);

  // {"ref": "Body/Arm"}: an object of the same tree by path from the template's root ("" or "." is the
  // root itself; "../X" climbs from the object that owns the component).
  void ReadObject(const char* field, Ref<GameObject>& target) const;
  // {"ref": "Body/Arm", "component": "TypeName"} (the component part may be left out: then the first
  // component of type T on that object).
  template <class T>
  void ReadComponent(const char* field, Ref<T>& target) const {
    Ref<T>* slot = &target;
    DeferComponent(field, [slot](Component* c) -> bool {
      if (!c) {  // an explicit null in the file clears the reference
        *slot = Ref<T>();
        return true;
      }
      T* typed = dynamic_cast<T*>(c);
      if (!typed) return false;
      *slot = Ref<T>(typed);
      return true;
    });
  }
  // A list of object references: [{"ref": "A"}, {"ref": "B"}].
  void ReadObjectList(const char* field, std::vector<Ref<GameObject>>& targets) const;

  // {"template": "Prefab/Bullet"} or "Prefab/Bullet": a template by resource path (loaded now).
  void ReadTemplate(const char* field, const Template*& value) const;
  // A resource path such as "Sounds/UI_chon"; must name an existing resource.
  void ReadResourcePath(const char* field, std::string& value, std::initializer_list<const char*> extensions) const;

  // A nested record (an object-valued field) read with the same rules.
  FieldReader Sub(const char* field) const;

 private:
  FieldReader(const JsonReader& reader, TemplateBuild* build) : JsonReader(reader), _build(build) {}
  void DeferComponent(const char* field, std::function<bool(Component*)> assign) const;

  TemplateBuild* _build;
};

}  // namespace engine
