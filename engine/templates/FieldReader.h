#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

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

// Reads one component's fields from its JSON record in a template. A missing field leaves the value as
// it was (the component's default); a field of the wrong shape throws TemplateError naming it.
// References to other objects are resolved after the whole tree has been built, before it wakes up.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& record, std::string location, TemplateBuild* build);

  bool Has(const char* field) const;
  const nlohmann::json& Raw() const { return _record; }
  const std::string& Location() const { return _location; }

  void Read(const char* field, bool& value) const;
  void Read(const char* field, int& value) const;
  void Read(const char* field, float& value) const;
  void Read(const char* field, double& value) const;
  void Read(const char* field, std::string& value) const;
  void Read(const char* field, Vector2& value) const;  // [x, y]
  void Read(const char* field, Vector3& value) const;  // [x, y] or [x, y, z]
  void Read(const char* field, Color& value) const;    // [r, g, b] or [r, g, b, a], 0..1, or "#rrggbb[aa]"
  void Read(const char* field, std::vector<float>& value) const;
  void Read(const char* field, std::vector<int>& value) const;
  void Read(const char* field, std::vector<std::string>& value) const;

  // An enumeration written by name; an unknown name is an error that lists the known ones.
  template <class E>
  void ReadEnum(const char* field, E& value, std::initializer_list<std::pair<const char*, E>> names) const {
    if (!Has(field)) return;
    std::string text;
    Read(field, text);
    std::string known;
    for (const auto& [name, v] : names) {
      if (text == name) {
        value = v;
        return;
      }
      known += known.empty() ? name : std::string(", ") + name;
    }
    Fail(field, "unknown value \"" + text + "\" (expected one of: " + known + ")");
  }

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

  [[noreturn]] void Fail(const char* field, const std::string& problem) const;

 private:
  const nlohmann::json* Field(const char* field) const;
  void DeferComponent(const char* field, std::function<bool(Component*)> assign) const;

  const nlohmann::json& _record;
  std::string _location;
  TemplateBuild* _build;
};

}  // namespace engine
