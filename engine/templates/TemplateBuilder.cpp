#include "engine/templates/TemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/JsonTemplate.h"
#include "engine/templates/TemplateBuild.h"

namespace engine {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const TemplateBuilder::Place& place, const std::string& field, const std::string& problem) {
  throw TemplateError(JsonReader::Message(place.At(field), problem, place.text));
}

bool IsComment(const std::string& key) { return key.starts_with("//") || key.starts_with("_"); }

// The fields an object record may set on the object itself (the ones an instance and an override may
// set too).
constexpr std::string_view kObjectFields[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

bool IsObjectField(const std::string& key) {
  for (auto field : kObjectFields) {
    if (key == field) return true;
  }
  return false;
}


// Checks the shape of an object field, so a bad value is reported where it was written (an instance or
// an override) rather than later inside the nested template.
void CheckObjectField(const json& record, const std::string& key, const TemplateBuilder::Place& place) {
  const json& v = record[key];
  if ((key == "name" || key == "tag") && !v.is_string()) Fail(place, key, "expected a string");
  if (key == "active" && !v.is_boolean()) Fail(place, key, "expected true or false");
  if (key == "layer" && (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)) {
    Fail(place, key, "expected a layer number 0..31");
  }
  if (key == "rotation" && !JsonIsFloat(v)) Fail(place, key, "expected degrees");
  if (key == "position" && !JsonIsFloatList(v, 2, 3)) Fail(place, key, "expected [x, y] or [x, y, z]");
  if (key == "scale" && !JsonIsFloatList(v, 2, 3)) Fail(place, key, "expected [x, y] or [x, y, z]");
}

Vector3 ToVector(const json& v, float defaultZ) {
  return Vector3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ};
}

// Merges `source` into `target`: objects key by key, anything else replaced.
void MergeInto(json& target, const json& source) {
  if (!target.is_object() || !source.is_object()) {
    target = source;
    return;
  }
  for (auto it = source.begin(); it != source.end(); ++it) MergeInto(target[it.key()], it.value());
}

// The name a child record will have once built, for finding it by name in an override. `seen` holds the
// templates already followed: a root that is an instance of itself (directly or round a loop) matches no
// name here, and its build reports the cycle.
std::string EffectiveName(const json& record, std::vector<std::string>& seen) {
  if (!record.is_object()) return {};
  if (auto it = record.find("name"); it != record.end() && it->is_string()) return it->get<std::string>();
  if (auto it = record.find("template"); it != record.end() && it->is_string()) {
    const std::string& path = it->get_ref<const std::string&>();
    if (std::find(seen.begin(), seen.end(), path) != seen.end()) return {};
    seen.push_back(path);
    try {
      if (const auto* nested = dynamic_cast<const JsonTemplate*>(Template::Load(path))) {
        return EffectiveName(nested->Root(), seen);
      }
    } catch (const std::exception&) {
      // A broken nested template is reported when it is built; here it simply matches no name.
    }
    return {};
  }
  return "GameObject";
}

std::string EffectiveName(const json& record) {
  std::vector<std::string> seen;
  return EffectiveName(record, seen);
}

// Counts the builds under way, so a tree nested past the limit fails with an error instead of
// overflowing the stack.
class NestingGuard {
 public:
  NestingGuard(int& depth, const TemplateBuilder::Place& place) : _depth(depth) {
    if (++_depth > TemplateBuilder::kMaxNesting) {
      --_depth;
      throw TemplateError(place.Location() + ": objects and templates nested more than " +
                          std::to_string(TemplateBuilder::kMaxNesting) + " levels deep");
    }
  }
  ~NestingGuard() { --_depth; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& _depth;
};

}  // namespace

bool TemplateBuilder::Build(const json& record, const Place& place, Transform* parent, GameObject* scopeRoot,
                            GameObject*& created) {
  NestingGuard nesting(_depth, place);
  if (!record.is_object()) throw TemplateError(JsonReader::Message(place.Location(), "expected an object record", place.text));
  if (record.contains("template")) return BuildInstance(record, place, parent, created);

  for (auto it = record.begin(); it != record.end(); ++it) {
    const std::string& key = it.key();
    if (IsObjectField(key)) {
      CheckObjectField(record, key, place);
    } else if (key != "components" && key != "children" && !IsComment(key)) {
      Fail(place, key, key == "overrides" ? "overrides need a \"template\" to apply to" : "unknown object field");
    }
  }

  std::string name = record.value("name", std::string("GameObject"));
  GameObject* object = GameObject::Create(std::move(name), parent);
  created = object;
  // Off before anything is attached: no component of the copy wakes until the whole copy exists.
  object->SetActive(false);
  if (!scopeRoot) scopeRoot = object;

  if (auto it = record.find("tag"); it != record.end()) object->SetTag(it->get<std::string>());
  if (auto it = record.find("layer"); it != record.end()) object->SetLayer(it->get<int>());
  Transform& transform = object->transform();
  if (auto it = record.find("position"); it != record.end()) transform.SetLocalPosition(ToVector(*it, 0));
  if (auto it = record.find("rotation"); it != record.end()) transform.SetLocalRotationZ(it->get<float>());
  if (auto it = record.find("scale"); it != record.end()) transform.SetLocalScale(ToVector(*it, 1));

  if (auto it = record.find("components"); it != record.end()) {
    if (!it->is_array()) Fail(place, "components", "expected a list of component records");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& component = (*it)[i];
      std::string at = "components[" + std::to_string(i) + "]";
      if (!component.is_object()) Fail(place, at, "expected a component record {\"type\": ...}");
      auto type = component.find("type");
      if (type == component.end() || !type->is_string()) Fail(place, at, "needs a \"type\"");
      const std::string typeName = type->get<std::string>();
      at += " (" + typeName + ")";
      if (!ComponentRegistry::Has(typeName)) Fail(place, at, "unknown component type \"" + typeName + "\"");
      bool enabled = true;
      if (auto e = component.find("enabled"); e != component.end()) {
        if (!e->is_boolean()) Fail(place, at + ".enabled", "expected true or false");
        enabled = e->get<bool>();
      }
      FieldReader fields(component, place.At(at), &_build, place.text);
      _build.SetScope(object, scopeRoot);
      Component* made = nullptr;
      const std::size_t firstPending = _build.PendingCount();
      try {
        made = ComponentRegistry::Create(typeName, *object, fields);
      } catch (const TemplateError&) {
        throw;
      } catch (const std::exception& e) {
        throw TemplateError(place.At(at) + ": " + e.what());
      }
      _build.NameComponent(made, typeName);
      _build.TieTo(made, firstPending);
      if (made && !enabled) made->SetEnabled(false);
    }
  }

  if (auto it = record.find("children"); it != record.end()) {
    if (!it->is_array()) Fail(place, "children", "expected a list of object records");
    for (std::size_t i = 0; i < it->size(); ++i) {
      GameObject* child = nullptr;
      bool childActive =
          Build((*it)[i], place.Sub("children[" + std::to_string(i) + "]"), &transform, scopeRoot, child);
      // The root is still off, so this wakes nothing.
      child->SetActive(childActive);
    }
  }
  return record.value("active", true);
}

bool TemplateBuilder::BuildInstance(const json& record, const Place& place, Transform* parent, GameObject*& created) {
  const json& pathValue = record["template"];
  if (!pathValue.is_string()) Fail(place, "template", "expected a template path");
  const std::string path = pathValue.get<std::string>();
  const JsonTemplate* nested = nullptr;
  try {
    nested = dynamic_cast<const JsonTemplate*>(Template::Load(path));
  } catch (const ResourcePathError& e) {
    Fail(place, "template", e.what());
  }
  if (!nested) Fail(place, "template", "unknown template \"" + path + "\"");

  json effective = nested->Root();
  for (auto it = record.begin(); it != record.end(); ++it) {
    const std::string& key = it.key();
    if (IsObjectField(key)) {
      CheckObjectField(record, key, place);
      effective[key] = it.value();
    } else if (key != "template" && key != "overrides" && !IsComment(key)) {
      Fail(place, key, "unknown field of a template instance (components and children go in \"overrides\")");
    }
  }
  if (auto it = record.find("overrides"); it != record.end()) ApplyOverride(effective, *it, place.Sub("overrides"));

  _build.Enter(path, place.At("template"));
  // Paths inside the nested template start from its own root: that is what its author wrote them against.
  bool active = Build(effective, Place{place.Location() + " → " + nested->File(), "", &nested->Text()}, parent, nullptr, created);
  _build.Leave();
  return active;
}

void TemplateBuilder::ApplyOverride(json& target, const json& override, const Place& place) {
  if (!override.is_object()) throw TemplateError(JsonReader::Message(place.Location(), "expected an object", place.text));
  const bool targetIsInstance = target.contains("template");
  for (auto it = override.begin(); it != override.end(); ++it) {
    const std::string& key = it.key();
    if (IsObjectField(key)) {
      CheckObjectField(override, key, place);
      target[key] = it.value();
    } else if (key == "components" || key == "children") {
      if (!it->is_object())
        Fail(place, key,
             key == "components" ? "expected {\"Type\": {fields}}" : "expected {\"ChildName\": {override}}");
      if (targetIsInstance) {
        // The child is itself a nested template: its own build checks these against its template.
        MergeInto(target["overrides"][key], it.value());
      } else if (key == "components") {
        for (auto c = it->begin(); c != it->end(); ++c) {
          const std::string at = "components." + c.key();
          if (!c->is_object()) Fail(place, at, "expected an object of field values");
          json* match = nullptr;
          if (auto list = target.find("components"); list != target.end() && list->is_array()) {
            for (auto& component : *list) {
              auto type = component.is_object() ? component.find("type") : component.end();
              // A type that is not a string matches nothing here; the build of that record reports it.
              if (type != component.end() && type->is_string() && type->get_ref<const std::string&>() == c.key()) {
                match = &component;
                break;
              }
            }
          }
          if (!match) Fail(place, at, "no component \"" + c.key() + "\" to override");
          if (c->contains("type")) Fail(place, at + ".type", "the type of a component cannot be overridden");
          // Field by field: an override changes what it names and keeps the rest of the record.
          for (auto f = c->begin(); f != c->end(); ++f) (*match)[f.key()] = f.value();
        }
      } else {
        for (auto c = it->begin(); c != it->end(); ++c) {
          json* match = nullptr;
          if (auto list = target.find("children"); list != target.end() && list->is_array()) {
            for (auto& child : *list) {
              if (EffectiveName(child) == c.key()) {
                match = &child;
                break;
              }
            }
          }
          if (!match) Fail(place, "children." + c.key(), "no child \"" + c.key() + "\" to override");
          ApplyOverride(*match, c.value(), place.Sub("children." + c.key()));
        }
      }
    } else if (!IsComment(key)) {
      Fail(place, key, "unknown override field");
    }
  }
}

}  // namespace engine
