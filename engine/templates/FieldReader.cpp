/*
 * Reads the template-only kinds of field on top of JsonReader. An absent field leaves its target
 * untouched, and an explicit null clears a reference or template. References are only parsed here:
 * each is handed to the TemplateBuild with a closure that fills the target once the tree exists.
 * Templates and resource paths are looked up at once, so their errors surface while the field is
 * being read.
 */
#include "engine/templates/FieldReader.h"

#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateBuild.h"

namespace engine {

namespace {

// Given to JsonReader as its way to fail, so errors found by the base class are TemplateErrors
// too.
void RaiseTemplateError(const std::string& message) { throw TemplateError(message); }

}  // namespace

FieldReader::FieldReader(const nlohmann::json& record, std::string location, TemplateBuild* build,
                         const std::string* text)
    : JsonReader(record, std::move(location), text, &RaiseTemplateError), _build(build) {}

namespace {
// {"ref": "Path", "component": "Type"}; false for null (an explicitly empty reference).
bool ParseReference(const FieldReader& reader, const char* field, const nlohmann::json& v, std::string& path,
                    std::string* componentType) {
  if (v.is_null()) return false;
  if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
    reader.Fail(field, "expected a reference {\"ref\": \"Path/To/Object\"}");
  }
  path = v["ref"].get<std::string>();
  if (auto it = v.find("component"); it != v.end()) {
    if (!it->is_string()) reader.Fail(field, "\"component\" must be a component type name");
    // Callers that want an object pass null here, so a stray "component" is reported instead of
    // being ignored.
    if (!componentType) reader.Fail(field, "an object reference takes no \"component\"");
    *componentType = it->get<std::string>();
  }
  return true;
}
}  // namespace

void FieldReader::ReadObject(const char* field, Ref<GameObject>& target) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  std::string path;
  if (!ParseReference(*this, field, *v, path, nullptr)) {
    target = nullptr;
    return;
  }
  // Checked after the null case, so an explicit null can be read even without a build.
  if (!_build) Fail(field, "object references can only be read while a template is built");
  // The closure writes through this address when the build resolves, so the target must neither
  // move nor be destroyed before then.
  Ref<GameObject>* slot = &target;
  _build->DeferObject(Where(field), std::move(path),
                      [slot](GameObject* object) { *slot = Ref<GameObject>(object); });
}

void FieldReader::DeferComponent(const char* field, std::function<bool(Component*)> assign) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  std::string path;
  std::string componentType;
  if (!ParseReference(*this, field, *v, path, &componentType)) {
    // Clearing needs no lookup, so it happens now rather than at resolution.
    assign(nullptr);
    return;
  }
  if (!_build) Fail(field, "component references can only be read while a template is built");
  // The closure returns false when the component is not of the wanted type, which lets the build
  // tell a mismatch from a successful assignment.
  _build->DeferComponent(Where(field), std::move(path), std::move(componentType), std::move(assign));
}

void FieldReader::ReadObjectList(const char* field, std::vector<Ref<GameObject>>& targets) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_array()) Fail(field, "expected a list of references [{\"ref\": \"A\"}, ...]");
  // Sized before anything is deferred, so each index already has its slot. For [{"ref": "A"},
  // null, {"ref": "B"}] the list has three entries and the middle one stays empty; an empty array
  // empties the list.
  targets.assign(v->size(), Ref<GameObject>());
  for (std::size_t i = 0; i < v->size(); ++i) {
    // Names the entry in errors, as "field[1]" for the second one.
    std::string item = std::string(field) + "[" + std::to_string(i) + "]";
    std::string path;
    if (!ParseReference(*this, item.c_str(), (*v)[i], path, nullptr)) continue;
    if (!_build) Fail(field, "object references can only be read while a template is built");
    // Index, not element address: the list is never resized between now and the resolution, but the
    // index keeps that assumption out of the closure.
    std::vector<Ref<GameObject>>* list = &targets;
    _build->DeferObject(Where(item), std::move(path), [list, i](GameObject* object) {
      if (i < list->size()) (*list)[i] = Ref<GameObject>(object);
    });
  }
}

void FieldReader::ReadTemplate(const char* field, const Template*& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (v->is_null()) {
    value = nullptr;
    return;
  }
  std::string path;
  if (v->is_string()) {
    path = v->get<std::string>();
  } else if (v->is_object() && v->contains("template") && (*v)["template"].is_string()) {
    path = (*v)["template"].get<std::string>();
  } else {
    Fail(field, "expected a template path \"Prefab/Name\" or {\"template\": \"Prefab/Name\"}");
  }
  const Template* loaded = nullptr;
  // Only a bad path is turned into an error at this field. A TemplateError from a malformed nested
  // template passes through and keeps naming that template's own file.
  try {
    loaded = Template::Load(path);
  } catch (const ResourcePathError& e) {
    Fail(field, e.what());
  }
  if (!loaded) Fail(field, "unknown template \"" + path + "\"");
  value = loaded;
}

void FieldReader::ReadResourcePath(const char* field, std::string& value,
                                   std::initializer_list<const char*> extensions) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_string()) Fail(field, "expected a resource path" + Got(*v));
  std::string path = v->get<std::string>();
  // An empty string means no resource. It must be handled before Locate, which throws for an empty
  // path.
  if (path.empty()) {
    value.clear();
    return;
  }
  std::string file;
  try {
    file = Resources::Locate(path, extensions);
  } catch (const ResourcePathError& e) {
    Fail(field, e.what());
  }
  if (file.empty()) {
    std::string kinds;
    // Joins the extensions for the message: {".json", ".txt"} becomes ".json/.txt".
    for (const char* extension : extensions) kinds += kinds.empty() ? extension : std::string("/") + extension;
    Fail(field, "no resource \"" + path + "\" (" + kinds + ") under " + Resources::ContentRoot());
  }
  // Keeps the path as written, without root or extension, and only after the file was found, so a
  // failed read leaves the old value.
  value = std::move(path);
}

// The nested reader shares this build, so its references are resolved together with the rest of
// the tree.
FieldReader FieldReader::Sub(const char* field) const { return FieldReader(JsonReader::Sub(field), _build); }

}  // namespace engine
