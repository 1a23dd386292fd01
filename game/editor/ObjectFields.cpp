/*
 * Lists the component fields of a level object as editable rows, and turns a change to one row
 * back into a change of the document's tree. Rows gathers them, either from an object's own
 * components or, where the object refers to a template, from that template with the object's
 * overrides on top. Step and Parse take one row and give the field's whole new value without
 * touching the tree; Write then puts that value in, and RemoveOverride takes an override out. A
 * row holds a copy of its value and the indices it was read at, so it describes the tree only as
 * it was when gathered.
 */
#include "game/editor/ObjectFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>

#include "engine/core/ColorText.h"
#include "engine/templates/JsonTemplate.h"
#include "engine/templates/Template.h"

namespace Grimwick::Editor {

namespace {

using Json = LevelDocument::Json;
using Plain = nlohmann::json;
using Shape = ObjectFields::Shape;

// How many references EffectiveTemplate follows from one template to the next. It also ends a
// template that refers back to itself: depths 0 to 8 are loaded, and the one at depth 8 is used
// unresolved.
constexpr int kDeepestTemplate = 8;
// The enemies' tints in the shipped levels first, then a few more that read well on every backdrop.
constexpr const char* kTints[] = {"#ffffff", "#b3261e", "#c62828", "#4e342e", "#1b7f3b",
                                  "#4527a0", "#1565c0", "#f9a825", "#37474f", "#ad1457"};
// The components whose fields are the level's own rather than any one object's.
constexpr const char* kLevelComponents[] = {"LevelDataBase", "Camera2D", "CameraRig2D"};

// An object counts as a reference by having a "ref" key, whatever that key holds. Such values get
// no row from an object's own components or from a template's top-level ones.
bool IsReference(const Plain& value) { return value.is_object() && value.contains("ref"); }

// A record's text field, or "" when it is missing or not text (json::value would throw on a number).
std::string TextOf(const Plain& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The two sides have different shapes: a record keeps its components and children in arrays, while
// overrides key them by type and by name. Only what the target already has is changed, so an
// override for a missing component or child is passed over and nothing is added but fields.
void ApplyOverrides(Plain& target, const Plain& overrides) {
  if (!overrides.is_object()) return;
  if (const auto components = overrides.find("components"); components != overrides.end() && components->is_object()) {
    for (auto c = components->begin(); c != components->end(); ++c) {
      if (!c->is_object() || !target.contains("components") || !target["components"].is_array()) continue;
      for (Plain& component : target["components"]) {
        if (component.is_object() && TextOf(component, "type") == c.key()) {
          // The value is replaced whole, never merged: an override of [4, 9] must carry both
          // numbers. The break after it means only the first component of that type takes the
          // override.
          for (auto f = c->begin(); f != c->end(); ++f) component[f.key()] = f.value();
          break;
        }
      }
    }
  }
  if (const auto children = overrides.find("children"); children != overrides.end() && children->is_object()) {
    for (auto c = children->begin(); c != children->end(); ++c) {
      if (!target.contains("children") || !target["children"].is_array()) continue;
      for (Plain& child : target["children"]) {
        // There is no break here, unlike with components: each child of that name takes the
        // overrides, and the recursion carries them down to its own children.
        if (child.is_object() && TextOf(child, "name") == c.key()) ApplyOverrides(child, c.value());
      }
    }
  }
}

// The template at `path` as a reference to it builds before its own overrides: a template that is
// itself a reference to another is resolved down to the records it stands for.
Plain EffectiveTemplate(const std::string& path, int depth = 0) {
  // Stays null when loading throws or the template is not a JSON one. Both cases end as an empty
  // object, so callers find no components and need no error path of their own.
  const engine::JsonTemplate* loaded = nullptr;
  try {
    loaded = dynamic_cast<const engine::JsonTemplate*>(engine::Template::Load(path));
  } catch (const std::exception&) {
  }
  if (!loaded || !loaded->Root().is_object()) return Plain::object();
  const Plain& root = loaded->Root();
  const auto base = root.find("template");
  if (base == root.end() || !base->is_string() || depth >= kDeepestTemplate) return root;
  // The base is resolved before this template's overrides go on, so the outermost reference has
  // the last word. The overrides land on a returned copy and leave the loaded template unchanged.
  Plain effective = EffectiveTemplate(base->get<std::string>(), depth + 1);
  if (const auto overrides = root.find("overrides"); overrides != root.end()) ApplyOverrides(effective, *overrides);
  return effective;
}

// The pointer leads into `record` itself, so it must not outlive it. Null stands both for a
// missing key and for a record that is not an object, which lets callers go down a file of any
// shape one step at a time.
const Json* Member(const Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

// The size is tested first, as the two elements may be read only once it is known that they exist.
bool IsPair(const Json& value) {
  return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

bool HasChoice(const Json& list, const std::string& choice) {
  if (!list.is_array()) return false;
  return std::any_of(list.begin(), list.end(), [&](const Json& item) { return item.is_string() && item == choice; });
}

// One row a field; a pair of numbers is two (its x and y, or a range's ends), and a list of names is a
// row a name it may hold.
void AddRows(std::vector<ObjectFields::Row>& rows, const ObjectFields::Row& base) {
  const Shape shape = base.use.shape;
  if (shape == Shape::Vector2 || shape == Shape::IntList) {
    // A value that is not two numbers gets no row at all, which is what lets SetNumber write by
    // element without testing the array again.
    if (!IsPair(base.value)) return;
    for (int i = 0; i < 2; ++i) {
      // Each row of a split field carries the field's whole value, with `element` saying which
      // part it stands for. An edit can then give back a complete value with the other parts as
      // they were.
      ObjectFields::Row row = base;
      row.element = i;
      row.label = base.field + (shape == Shape::Vector2 ? (i ? " y" : " x") : (i ? " max" : " min"));
      rows.push_back(std::move(row));
    }
    return;
  }
  if (shape == Shape::ChoiceList) {
    for (std::size_t i = 0; i < base.use.choices.size(); ++i) {
      ObjectFields::Row row = base;
      row.element = static_cast<int>(i);
      row.label = base.field + ": " + base.use.choices[i];
      rows.push_back(std::move(row));
    }
    return;
  }
  // A value whose type does not fit its field's shape is not offered for editing. A colour has no
  // such test here, so Text and Step deal with one that is not text.
  if (shape == Shape::Bool && !base.value.is_boolean()) return;
  if ((shape == Shape::Int || shape == Shape::Float) && !base.value.is_number()) return;
  if ((shape == Shape::Choice) && !base.value.is_string()) return;
  ObjectFields::Row row = base;
  row.label = base.field;
  rows.push_back(std::move(row));
}

// With `levelOnly`, components outside kLevelComponents are skipped. Anything in the file that is
// not shaped as expected is passed over without a word.
void PlainRows(std::vector<ObjectFields::Row>& rows, const Json& object, std::size_t index, bool levelOnly) {
  const Json* components = Member(object, "components");
  if (!components || !components->is_array()) return;
  for (std::size_t c = 0; c < components->size(); ++c) {
    const Json& component = (*components)[c];
    const Json* type = Member(component, "type");
    if (!type || !type->is_string()) continue;
    const std::string& name = type->get_ref<const std::string&>();
    if (levelOnly && std::none_of(std::begin(kLevelComponents), std::end(kLevelComponents),
                                  [&](const char* level) { return name == level; })) {
      continue;
    }
    for (auto it = component.begin(); it != component.end(); ++it) {
      if (it.key() == "type" || IsReference(Plain(it.value()))) continue;
      // The whole component goes along with the key, since what a field is may depend on the
      // fields beside it. A null result means the field is unknown and gets no row.
      const ComponentFields::Use* use = ComponentFields::Find(name, component, it.key());
      if (!use || !ComponentFields::Editable(use->shape)) continue;
      ObjectFields::Row row;
      row.object = index;
      row.component = name;
      // This is the position in the file's array, counting the entries skipped above, because
      // Write uses it as an index into that same array.
      row.componentIndex = c;
      row.field = it.key();
      row.use = *use;
      row.value = it.value();
      AddRows(rows, row);
    }
  }
}

// The first child of that name that has a component of that type supplies the record. When none is
// found the result is an empty object, so the caller's overrides then stand alone.
Plain TemplateComponent(const Plain& effective, const std::string& child, const std::string& type) {
  const auto children = effective.find("children");
  if (children == effective.end() || !children->is_array()) return Plain::object();
  for (const Plain& record : *children) {
    if (!record.is_object() || TextOf(record, "name") != child) continue;
    const auto components = record.find("components");
    if (components == record.end() || !components->is_array()) break;
    for (const Plain& component : *components) {
      if (component.is_object() && TextOf(component, "type") == type) return component;
    }
  }
  return Plain::object();
}

void ReferenceRows(std::vector<ObjectFields::Row>& rows, const Json& object, std::size_t index) {
  // The caller must have checked that "template" is there and is text, as Rows does; it is read
  // here without a test.
  const Plain effective = EffectiveTemplate(object["template"].get<std::string>());
  const Json* overrides = Member(object, "overrides");
  const Json* overridden = overrides ? Member(*overrides, "components") : nullptr;
  if (const auto components = effective.find("components"); components != effective.end() && components->is_array()) {
    for (const Plain& component : *components) {
      if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
      const std::string type = component["type"].get<std::string>();
      const Json* own = overridden ? Member(*overridden, type.c_str()) : nullptr;
      // The template's component with this object's overrides laid over it. Walking the merged
      // record also gives a row to a field that only the override has, and ComponentFields::Find
      // sees the values that are in force.
      Json record = Json(component);
      if (own && own->is_object()) {
        for (auto f = own->begin(); f != own->end(); ++f) record[f.key()] = f.value();
      }
      for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.key() == "type" || IsReference(Plain(it.value()))) continue;
        const ComponentFields::Use* use = ComponentFields::Find(type, record, it.key());
        // A template's sizes and offsets belong to its art; the level places the object, not its parts.
        if (!use || !ComponentFields::Editable(use->shape) || use->shape == Shape::Vector2) continue;
        ObjectFields::Row row;
        row.object = index;
        row.component = type;
        row.field = it.key();
        row.use = *use;
        row.reference = true;
        // Tells a value set on this object from one that comes from the template; RemoveOverride
        // refuses a row where this is false.
        row.overridden = own && own->is_object() && own->contains(it.key());
        row.value = it.value();
        AddRows(rows, row);
      }
    }
  }
  // The template's children are shown where the reference overrides them (an enemy's figure's tint).
  const Json* children = overrides ? Member(*overrides, "children") : nullptr;
  // Only overridden fields of direct children become rows, so such a row is gone from the next
  // Rows once its override is removed, while a field of the template's top-level component goes
  // back to the template's value.
  if (!children || !children->is_object()) return;
  for (auto child = children->begin(); child != children->end(); ++child) {
    const Json* components = Member(child.value(), "components");
    if (!components || !components->is_object()) continue;
    for (auto c = components->begin(); c != components->end(); ++c) {
      if (!c->is_object()) continue;
      // Read as the template's own record of it with the overrides on top: a reader may only ask for a
      // field once another is there (a figure's tint once it has a skeleton).
      Json record = Json(TemplateComponent(effective, child.key(), c.key()));
      for (auto f = c->begin(); f != c->end(); ++f) record[f.key()] = f.value();
      for (auto it = c->begin(); it != c->end(); ++it) {
        const ComponentFields::Use* use = ComponentFields::Find(c.key(), record, it.key());
        if (!use || !ComponentFields::Editable(use->shape)) continue;
        ObjectFields::Row row;
        row.object = index;
        row.child = child.key();
        row.component = c.key();
        row.field = it.key();
        row.use = *use;
        row.reference = true;
        row.overridden = true;
        row.value = it.value();
        AddRows(rows, row);
      }
    }
  }
}

std::string NumberText(const Json& value) {
  if (!value.is_number()) return value.dump();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double and
    // ignores the locale: 0.1 shows as "0.1" and 2.0 as "2", where dump would show "2.0".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, d);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : value.dump();
  }
  return value.dump();
}

// `number` as the field keeps it, or false with the reader's own wording of what it takes.
bool CheckNumber(const ObjectFields::Row& row, double number, Json& out, std::string& problem) {
  // Comes first because the later tests and casts need a finite number: the typed words "inf" and
  // "nan" do get through from_chars. The limit of 1e30 also lies well inside what a float can
  // hold.
  if (!std::isfinite(number) || std::fabs(number) > 1e30) {
    problem = row.label + ": the number is out of range";
    return false;
  }
  const bool whole = row.use.shape == Shape::Int || row.use.shape == Shape::IntList;
  if (whole && std::trunc(number) != number) {
    problem = row.label + ": expected a whole number";
    return false;
  }
  // Keeps whole values within 2147483647 either way, so the cast below cannot overflow.
  if (whole && std::fabs(number) > 2147483647.0) {
    problem = row.label + ": the number is out of range";
    return false;
  }
  if (row.use.ranged && !(number >= row.use.low && number <= row.use.high)) {
    problem = row.label + ": must be between " + NumberText(Json(row.use.low)) + " and " + NumberText(Json(row.use.high));
    return false;
  }
  // `out` is set only once every test has passed. A whole field is written as an integer, so 5
  // stays 5 in the file, and others are narrowed to float first.
  out = whole ? Json(static_cast<std::int64_t>(number)) : LevelDocument::Number(static_cast<float>(number));
  return true;
}

// The number the row stands for inside the field's value.
const Json& NumberOf(const ObjectFields::Row& row, const Json& value) {
  // A row for the whole field has a negative element and gets the value itself, as does an element
  // the value does not have.
  return row.element >= 0 && value.is_array() && static_cast<std::size_t>(row.element) < value.size()
             ? value[static_cast<std::size_t>(row.element)]
             : value;
}

bool SetNumber(const ObjectFields::Row& row, double number, Json& value, std::string& problem) {
  Json written;
  if (!CheckNumber(row, number, written, problem)) return false;
  // Starts from the row's whole value so the other half of a pair survives: element 1 of [4, 9]
  // set to 12 gives [4, 12]. A refused number returns before this and leaves `value` alone.
  value = row.value;
  if (row.element >= 0) value[static_cast<std::size_t>(row.element)] = written;
  else value = written;
  return true;
}

bool ParseDouble(const std::string& text, double& number) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars takes no leading plus sign, so it is stepped over to let "+5" be typed.
  if (begin != end && *begin == '+') ++begin;
  const auto read = std::from_chars(begin, end, number);
  // The whole text must be used up: "12px" reads as 12 but stops short of the end, so it is
  // refused.
  return read.ec == std::errc() && read.ptr == end && begin != end;
}

std::string Trimmed(const std::string& text) {
  // Only spaces and tabs are trimmed. Text made of nothing else gives an empty string, and past
  // that test the search from the end is sure to find a character.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Switches one name on or off in a copy of the list. Switching off drops each copy of a name
// listed twice; switching on adds it at the end. A value that is not a list counts as an empty
// one.
Json ToggledChoice(const ObjectFields::Row& row) {
  const std::string& choice = row.use.choices[static_cast<std::size_t>(row.element)];
  Json list = row.value.is_array() ? row.value : Json::array();
  if (HasChoice(list, choice)) {
    Json kept = Json::array();
    for (const Json& item : list) {
      if (!(item.is_string() && item == choice)) kept.push_back(item);
    }
    return kept;
  }
  list.push_back(choice);
  return list;
}

// Finds the override record for the row's component, under the row's child when it names one. With
// `create` false nothing is added to the tree, and null means some step of the path is missing or
// not an object.
Json* OverrideRecord(Json& object, const ObjectFields::Row& row, bool create) {
  if (!create) {
    Json* overrides = object.is_object() && object.contains("overrides") ? &object["overrides"] : nullptr;
    if (!overrides || !overrides->is_object()) return nullptr;
    Json* at = overrides;
    if (!row.child.empty()) {
      if (!at->contains("children") || !(*at)["children"].is_object() || !(*at)["children"].contains(row.child)) return nullptr;
      at = &(*at)["children"][row.child];
    }
    if (!at->is_object() || !at->contains("components") || !(*at)["components"].is_object()) return nullptr;
    at = &(*at)["components"];
    if (!at->contains(row.component) || !(*at)[row.component].is_object()) return nullptr;
    return &(*at)[row.component];
  }
  // Each step down is made where missing, and never through something that is not an object: a file's
  // overrides of another shape are left as they are (the level's build names them).
  auto step = [](Json* at, const std::string& key) -> Json* {
    // A null from an earlier step is passed along, so the nested calls below need no tests between
    // them.
    if (!at || !at->is_object()) return nullptr;
    Json& next = (*at)[key];
    // Indexing a missing key adds it as null, so a new key and a null in the file are both made an
    // object here. Everything below a new object is new too, so a walk can fail only before it has
    // made anything, and a failed one leaves the tree as it was.
    if (next.is_null()) next = Json::object();
    return next.is_object() ? &next : nullptr;
  };
  Json* at = step(&object, "overrides");
  if (!row.child.empty()) at = step(step(at, "children"), row.child);
  return step(step(at, "components"), row.component);
}

// Erases the key only when it holds an empty object; a missing key, an empty list or text stays as
// it is.
void EraseIfEmpty(Json& record, const std::string& key) {
  if (record.is_object() && record.contains(key) && record[key].is_object() && record[key].empty()) record.erase(key);
}

}  // namespace

std::vector<ObjectFields::Row> ObjectFields::Rows(const LevelDocument& document, std::size_t index) {
  std::vector<Row> rows;
  // An index past the last object asks for the level's own fields, gathered from the objects that
  // cannot be placed. Each row keeps the index of the object it came from, so Write still finds
  // its place.
  if (index >= document.Count()) {
    for (std::size_t i = 0; i < document.Count(); ++i) {
      if (!document.Placeable(i)) PlainRows(rows, document.Object(i), i, true);
    }
  } else {
    const Json& object = document.Object(index);
    if (!object.is_object()) return rows;
    const Json* templ = Member(object, "template");
    if (templ && templ->is_string()) ReferenceRows(rows, object, index);
    else PlainRows(rows, object, index, false);
  }
  // A field name two components share is told apart by its component.
  std::map<std::string, std::string> componentOf;
  // Filled completely before a label is changed, since the first row of a shared name is met
  // before the second one shows that it is shared.
  std::map<std::string, bool> shared;
  for (const Row& row : rows) {
    auto [it, added] = componentOf.emplace(row.field, row.child + row.component);
    if (!added && it->second != row.child + row.component) shared[row.field] = true;
  }
  for (Row& row : rows) {
    if (shared.count(row.field)) row.label = row.component + "." + row.label;
    // The child goes in front of the component: a "tint" of "Sprite" in the child "Figure" reads
    // "Figure/tint", or "Figure/Sprite.tint" when another component has a "tint" too.
    if (!row.child.empty()) row.label = row.child + "/" + row.label;
  }
  return rows;
}

// Gives words that Parse takes back for switches and list names ("on" and "off"). A boolean field
// with another kind of value reads as "off", and a colour that is not text shows as raw JSON.
std::string ObjectFields::Text(const Row& row) {
  switch (row.use.shape) {
    case Shape::Bool:
      return row.value.is_boolean() && row.value.get<bool>() ? "on" : "off";
    case Shape::ChoiceList:
      return HasChoice(row.value, row.use.choices[static_cast<std::size_t>(row.element)]) ? "on" : "off";
    case Shape::Choice:
    case Shape::Color:
      return row.value.is_string() ? row.value.get<std::string>() : row.value.dump();
    default:
      return NumberText(NumberOf(row, row.value));
  }
}

// Gives the value one step on in `value`. For choices and colours only the sign of `direction`
// counts, and zero goes back; for numbers it multiplies the step. False comes with a `problem`
// only when a number was refused; an empty choice list or a value that is not a number leaves it
// untouched.
bool ObjectFields::Step(const Row& row, int direction, bool coarse, Json& value, std::string& problem) {
  switch (row.use.shape) {
    case Shape::Bool:
      value = !(row.value.is_boolean() && row.value.get<bool>());
      return true;
    case Shape::ChoiceList:
      value = ToggledChoice(row);
      return true;
    case Shape::Choice: {
      const auto& choices = row.use.choices;
      if (choices.empty()) return false;
      const auto at = std::find(choices.begin(), choices.end(), row.value.is_string() ? row.value.get<std::string>() : "");
      const std::size_t n = choices.size();
      // A value outside the list counts as the first choice.
      const std::size_t i = at == choices.end() ? 0 : static_cast<std::size_t>(at - choices.begin());
      // Wraps at both ends. Going back adds n - 1 instead of taking 1 away, as the index is
      // unsigned: from 0 of 3 choices, (0 + 3 + 2) % 3 is 2, the last.
      value = choices[(i + n + static_cast<std::size_t>(direction > 0 ? 1 : n - 1)) % n];
      return true;
    }
    case Shape::Color: {
      const std::string now = row.value.is_string() ? row.value.get<std::string>() : "";
      constexpr std::size_t n = std::size(kTints);
      // A colour outside the list counts as the last tint, so a step forward from it lands on the
      // first.
      std::size_t i = n - 1;
      for (std::size_t k = 0; k < n; ++k) {
        // The length is tested before seven characters are read. Only "#rrggbb" is compared, so
        // "#B3261EFF" matches the second tint and steps forward to "#c62828", without its alpha.
        // Only the row's side is lowered, so the tints in the list must be in lower case.
        if (now.size() >= 7 && std::equal(now.begin(), now.begin() + 7, kTints[k], [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
          i = k;
        }
      }
      value = kTints[(i + (direction > 0 ? 1 : n - 1)) % n];
      return true;
    }
    default: {
      const Json& number = NumberOf(row, row.value);
      if (!number.is_number()) return false;
      const double now = number.get<double>();
      const bool whole = row.use.shape == Shape::Int || row.use.shape == Shape::IntList;
      // Whole values (a health, a time limit) step by ones; fractions (a zoom, a delay) by tenths.
      double step = whole || std::trunc(now) == now ? 1 : 0.1;
      // Coarse steps are ten times as large: 1.5 goes to 1.6, or coarsely to 2.5, while 2 goes to
      // 3 or 12.
      if (coarse) step *= 10;
      return SetNumber(row, now + direction * step, value, problem);
    }
  }
}

// Reads typed text into the field's whole new value. On failure `problem` is set, starting with
// the row's label, and `value` is left as it was.
bool ObjectFields::Parse(const Row& row, const std::string& typed, Json& value, std::string& problem) {
  const std::string text = Trimmed(typed);
  switch (row.use.shape) {
    case Shape::Bool:
    case Shape::ChoiceList: {
      bool on = false;
      if (text == "on" || text == "true" || text == "1") on = true;
      else if (text == "off" || text == "false" || text == "0") on = false;
      else {
        problem = row.label + ": expected on or off";
        return false;
      }
      if (row.use.shape == Shape::Bool) {
        value = on;
      } else {
        const bool has = HasChoice(row.value, row.use.choices[static_cast<std::size_t>(row.element)]);
        // When the name is already as asked, the list is given back unchanged, keeping its order;
        // toggling it would do the opposite of what was typed.
        value = has == on ? row.value : ToggledChoice(row);
      }
      return true;
    }
    case Shape::Choice: {
      for (const std::string& choice : row.use.choices) {
        if (choice.size() == text.size() &&
            std::equal(choice.begin(), choice.end(), text.begin(), [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
          // The match ignores case, but the value takes the list's own spelling.
          value = choice;
          return true;
        }
      }
      std::string known;
      for (const std::string& choice : row.use.choices) known += (known.empty() ? "" : ", ") + choice;
      problem = row.label + ": expected one of: " + known;
      return false;
    }
    case Shape::Color: {
      // The parsed colour itself is not used; parsing only tests the text, which is then stored in
      // lower case like the tints Step looks through.
      engine::Color color;
      if (!engine::ParseHexColor(text, color)) {
        problem = row.label + ": expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
      }
      std::string lower = text;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      value = lower;
      return true;
    }
    default: {
      double number = 0;
      if (!ParseDouble(text, number)) {
        problem = row.label + ": expected a number";
        return false;
      }
      return SetNumber(row, number, value, problem);
    }
  }
}

// Puts a whole field value, as Step or Parse gave it, into the tree. The row's indices are used
// without a test, so it must have been gathered from a tree with the same objects and components
// in the same places.
bool ObjectFields::Write(Json& tree, const Row& row, const Json& value) {
  Json& object = tree["children"][row.object];
  if (row.reference) {
    Json* record = OverrideRecord(object, row, true);
    // The overrides hold something that is not an object along the way; the tree has not been
    // changed.
    if (!record) return false;
    (*record)[row.field] = value;
    return true;
  }
  object["components"][row.componentIndex][row.field] = value;
  return true;
}

// False means nothing was removed: the row is no override, or the tree no longer has the field.
bool ObjectFields::RemoveOverride(Json& tree, const Row& row) {
  if (!row.reference || !row.overridden) return false;
  Json& object = tree["children"][row.object];
  Json* record = OverrideRecord(object, row, false);
  if (!record || !record->contains(row.field)) return false;
  record->erase(row.field);
  // An override left with nothing in it is taken out whole, so the file reads as if it never had one.
  Json& overrides = object["overrides"];
  // Works from the inside out, as each record can become empty only once the one inside it is
  // gone. With a single overridden field, the component, "components", the child, "children" and
  // at last "overrides" all go; a record that still holds something stays, and so do those around
  // it. `child` must not be used after its own entry is erased.
  if (!row.child.empty()) {
    Json& child = overrides["children"][row.child];
    EraseIfEmpty(child["components"], row.component);
    EraseIfEmpty(child, "components");
    EraseIfEmpty(overrides["children"], row.child);
    EraseIfEmpty(overrides, "children");
  } else {
    EraseIfEmpty(overrides["components"], row.component);
    EraseIfEmpty(overrides, "components");
  }
  EraseIfEmpty(object, "overrides");
  return true;
}

std::string ObjectFields::ReaderWords(const std::string& problem) {
  std::string words = problem;
  // The last "components[" is taken, so in a longer path the innermost component gives the name.
  // Each search that finds nothing hands npos on to the next, which leaves one test for all three.
  const std::size_t component = words.rfind("components[");
  const std::size_t open = component == std::string::npos ? component : words.find(" (", component);
  const std::size_t close = open == std::string::npos ? open : words.find(')', open);
  if (close != std::string::npos) words = words.substr(open + 2, close - open - 2) + words.substr(close + 1);
  const std::size_t line = words.rfind(" (line ");
  // Cut only when the text ends in a bracket, so words that follow a line number are kept.
  if (line != std::string::npos && !words.empty() && words.back() == ')') words.erase(line);
  return words;
}

}  // namespace Grimwick::Editor
