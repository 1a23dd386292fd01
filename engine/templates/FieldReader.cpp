/*
 * Copies typed values out of one JSON record into variables the caller owns. The Read overloads
 * look a field up through Field, leave the target alone when it is absent and report a bad value
 * through Fail, which puts the record's location in front. Object and component references are
 * parsed here but handed to the TemplateBuild with a closure that fills the target later, so such
 * a target must stay at the same address until the build resolves it. Templates and resource paths
 * are looked up on the spot.
 */
#include "engine/templates/FieldReader.h"

#include <cmath>
#include <limits>

#include "engine/core/ColorText.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateBuild.h"

namespace engine {

namespace {

// Static because a FieldReader holds its record by reference: Sub returns a reader over this
// object for a missing field, and a temporary would be gone by the time it is read.
const nlohmann::json& EmptyRecord() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

std::string Got(const nlohmann::json& value) { return std::string(" (got ") + value.type_name() + ")"; }

// A number the float fields can hold: 1e39 would become infinity, which the physics engine refuses.
bool IsFloat(const nlohmann::json& value) {
  return value.is_number() && std::isfinite(static_cast<float>(value.get<double>()));
}

bool NumberList(const nlohmann::json& value, std::size_t minimum, std::size_t maximum) {
  if (!value.is_array() || value.size() < minimum || value.size() > maximum) return false;
  for (const auto& item : value) {
    if (!IsFloat(item)) return false;
  }
  return true;
}

// An int32; 2.0 is as good as 2 in a hand-written file, 2.5 is a mistake worth reporting.
bool ToInt(const nlohmann::json& v, int& value) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  // Unsigned values come first because is_number_integer is true for them as well. Read as a long
  // long, 18446744073709551615 would turn into -1 and pass the range test below.
  if (v.is_number_unsigned()) {
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    value = static_cast<int>(v.get<unsigned long long>());
    return true;
  }
  if (v.is_number_integer()) {
    long long wide = v.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 2.5 truncates to 2 and is refused for the difference; NaN fails the same comparison, and
    // infinity fails the range test. The range is tested before the cast because converting an
    // out-of-range double to int is undefined.
    if (std::trunc(d) != d || d < kMin || d > kMax) return false;
    value = static_cast<int>(d);
    return true;
  }
  return false;
}

}  // namespace

// The record is borrowed, so it must outlive the reader. `build` may be null: plain fields still
// read, but a reference that is not null then throws.
FieldReader::FieldReader(const nlohmann::json& record, std::string location, TemplateBuild* build)
    : _record(record), _location(std::move(location)), _build(build) {}

// Null means the field is absent or the record is not an object. A field written as JSON null is
// still returned, so the plain Read overloads reject it as a wrong type while the reference
// readers take it as "clear this".
const nlohmann::json* FieldReader::Field(const char* field) const {
  if (!_record.is_object()) return nullptr;
  auto it = _record.find(field);
  return it == _record.end() ? nullptr : &*it;
}

bool FieldReader::Has(const char* field) const { return Field(field) != nullptr; }

// Throws for a location "objects[0]" and a field "size" with the text "objects[0].size: " and the
// problem. It never returns, so code after a failed check can rely on the value having the right
// shape.
void FieldReader::Fail(const char* field, const std::string& problem) const {
  throw TemplateError(_location + "." + field + ": " + problem);
}

void FieldReader::Read(const char* field, bool& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_boolean()) Fail(field, "expected true or false" + Got(*v));
  value = v->get<bool>();
}

void FieldReader::Read(const char* field, int& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  // ToInt writes `value` only when it succeeds, so the default survives a failed read.
  if (!ToInt(*v, value)) Fail(field, "expected an integer" + Got(*v));
}

void FieldReader::Read(const char* field, float& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_number()) Fail(field, "expected a number" + Got(*v));
  // Tested apart from the type so that 1e39 is reported as out of range rather than as not being a
  // number.
  if (!IsFloat(*v)) Fail(field, "the number " + v->dump() + " is out of range");
  value = v->get<float>();
}

void FieldReader::Read(const char* field, double& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_number()) Fail(field, "expected a number" + Got(*v));
  value = v->get<double>();
}

void FieldReader::Read(const char* field, std::string& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_string()) Fail(field, "expected a string" + Got(*v));
  value = v->get<std::string>();
}

void FieldReader::Read(const char* field, Vector2& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!NumberList(*v, 2, 2)) Fail(field, "expected [x, y]");
  value = Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

void FieldReader::Read(const char* field, Vector3& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!NumberList(*v, 2, 3)) Fail(field, "expected [x, y] or [x, y, z]");
  // A two-item list sets z to 0 instead of keeping the default: [1, 2] over (5, 5, 5) gives (1, 2,
  // 0).
  value = Vector3{(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
}

void FieldReader::Read(const char* field, Color& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (v->is_string()) {
    if (!ParseHexColor(v->get<std::string>(), value)) Fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return;
  }
  if (!NumberList(*v, 3, 4)) Fail(field, "expected [r, g, b], [r, g, b, a] or \"#rrggbb\"");
  // Without a fourth item alpha becomes 1, whatever the default was: [1, 0, 0] gives (1, 0, 0, 1).
  value = Color{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

void FieldReader::Read(const char* field, std::vector<float>& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  // The minimum of 0 lets an empty list through, which empties the target. The whole list is
  // checked before clear, so a bad item leaves the default intact.
  if (!NumberList(*v, 0, std::numeric_limits<std::size_t>::max())) Fail(field, "expected a list of numbers");
  value.clear();
  for (const auto& item : *v) value.push_back(item.get<float>());
}

void FieldReader::Read(const char* field, std::vector<int>& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_array()) Fail(field, "expected a list of integers" + Got(*v));
  // Filled on the side and moved in at the end, so an error at a later item does not leave `value`
  // half replaced.
  std::vector<int> result(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    if (!ToInt((*v)[i], result[i])) Fail(field, "item " + std::to_string(i) + ": expected an integer" + Got((*v)[i]));
  }
  value = std::move(result);
}

void FieldReader::Read(const char* field, std::vector<std::string>& value) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_array()) Fail(field, "expected a list of strings" + Got(*v));
  std::vector<std::string> result;
  result.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) Fail(field, "item " + std::to_string(i) + ": expected a string" + Got((*v)[i]));
    result.push_back((*v)[i].get<std::string>());
  }
  value = std::move(result);
}

namespace {
// {"ref": "Path", "component": "Type"}; false for null (an explicitly empty reference).
bool ParseReference(const FieldReader& reader, const char* field, const nlohmann::json& v, std::string& path,
                    std::string* componentType) {
  // Decided before the shape check, so the callers can clear their target at once, even when they
  // have no build.
  if (v.is_null()) return false;
  if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
    reader.Fail(field, "expected a reference {\"ref\": \"Path/To/Object\"}");
  }
  path = v["ref"].get<std::string>();
  // When "component" is left out, `componentType` stays empty. Object references pass a null
  // `componentType`, and for them the key is an error even if its value is a string.
  if (auto it = v.find("component"); it != v.end()) {
    if (!it->is_string()) reader.Fail(field, "\"component\" must be a component type name");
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
  if (!_build) Fail(field, "object references can only be read while a template is built");
  // The closure keeps the target's address and writes through it at resolution, so the component
  // holding the field must not be moved or destroyed before then.
  Ref<GameObject>* slot = &target;
  _build->DeferObject(_location + "." + field, std::move(path),
                      [slot](GameObject* object) { *slot = Ref<GameObject>(object); });
}

// `assign` runs right away with null for an explicit null reference; otherwise it goes to the
// build along with the path and type name. It returns false when the component it is given has the
// wrong type.
void FieldReader::DeferComponent(const char* field, std::function<bool(Component*)> assign) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  std::string path;
  std::string componentType;
  if (!ParseReference(*this, field, *v, path, &componentType)) {
    assign(nullptr);
    return;
  }
  if (!_build) Fail(field, "component references can only be read while a template is built");
  _build->DeferComponent(_location + "." + field, std::move(path), std::move(componentType), std::move(assign));
}

void FieldReader::ReadObjectList(const char* field, std::vector<Ref<GameObject>>& targets) const {
  const nlohmann::json* v = Field(field);
  if (!v) return;
  if (!v->is_array()) Fail(field, "expected a list of references [{\"ref\": \"A\"}, ...]");
  // One empty slot per item is made up front, so positions match the file even where an item is
  // null: [{"ref": "A"}, null] gives two slots, and the second stays empty.
  targets.assign(v->size(), Ref<GameObject>());
  for (std::size_t i = 0; i < v->size(); ++i) {
    std::string item = std::string(field) + "[" + std::to_string(i) + "]";
    std::string path;
    if (!ParseReference(*this, item.c_str(), (*v)[i], path, nullptr)) continue;
    if (!_build) Fail(field, "object references can only be read while a template is built");
    // Index, not element address: the list is never resized between now and the resolution, but the
    // index keeps that assumption out of the closure.
    std::vector<Ref<GameObject>>* list = &targets;
    _build->DeferObject(_location + "." + item, std::move(path), [list, i](GameObject* object) {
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
  // A path error knows nothing of the record, so it is rethrown through Fail to name the field. A
  // TemplateError from a broken template file passes through unchanged and names that file
  // instead.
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
  // An empty path means "no resource" here. It has to be caught before Locate, whose path check
  // throws for it.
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
    // Joins the extensions for the message: {".wav", ".json"} becomes ".wav/.json".
    for (const char* extension : extensions) kinds += kinds.empty() ? extension : std::string("/") + extension;
    Fail(field, "no resource \"" + path + "\" (" + kinds + ") under " + Resources::ContentRoot());
  }
  // Stores the resource path as written, not the file that was found, so the value stays free of
  // the root and extension and can be passed to a loader later.
  value = std::move(path);
}

FieldReader FieldReader::Sub(const char* field) const {
  const nlohmann::json* v = Field(field);
  // A missing record reads as an empty one, so the fields below it keep their defaults. The
  // location still grows, which keeps messages from the nested reader exact.
  if (!v) return FieldReader(EmptyRecord(), _location + "." + field, _build);
  if (!v->is_object()) Fail(field, "expected an object" + Got(*v));
  return FieldReader(*v, _location + "." + field, _build);
}

}  // namespace engine
