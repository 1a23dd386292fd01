/*
 * Reads a level's JSON into an ordered tree, checks the parts the editor relies on, and edits the
 * top-level objects in place. Parsing keeps going past bad entries, so one pass lists the problems
 * of many objects; the fatal ones make the document unsavable. Beside the tree lies a cache of
 * shapes (position, box, placeable) that picking and drawing read. It counts as current when it
 * has as many entries as there are objects, so an edit that keeps the count must refresh its own
 * entry, and one that swaps the root's fields clears the cache.
 */
#include "game/editor/LevelDocument.h"

#include <cmath>
#include <stdexcept>

#include "engine/json/JsonSyntax.h"
#include "engine/resources/Resources.h"

namespace Grimwick::Editor {

namespace {

constexpr float kFigureHalfWidth = 0.5f;
constexpr float kFigureHeight = 1.8f;

// Guards the float reads in ShapeOf and the in-place write in SetPosition: a pair with a text or
// null entry fails here instead of throwing there.
bool IsVector2(const LevelDocument::Json& value) {
  return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

// The level's own parts have no place of their own in it, or are drawn behind everything at any place.
bool IsLevelPart(const LevelDocument::Json& object) {
  // The template test comes first, so an instance of a template is not a level part whatever
  // components it lists.
  if (object.contains("template")) return false;
  if (!object.contains("position")) return true;
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  for (const auto& component : *components) {
    const auto type = component.find("type");
    if (type == component.end() || !type->is_string()) continue;
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "Camera2D" || name == "LevelBackdrop") return true;
  }
  return false;
}

}  // namespace

// The name goes in before "children" because the tree keeps insertion order and is written out in
// it.
LevelDocument LevelDocument::Empty(const std::string& name) {
  LevelDocument document;
  document._root["name"] = name;
  document._root["children"] = Json::array();
  document._file = "Level/" + name + ".json";
  return document;
}

LevelDocument LevelDocument::Parse(const std::string& text, const std::string& file) {
  LevelDocument document;
  // Set before anything is read, because Problem puts the file name in front of its messages.
  document._file = file;
  try {
    document._root = engine::ParseOrderedJson(text);
  } catch (const engine::JsonError& e) {
    // The root goes back to an empty object, so Count and the other readers still work on a
    // document whose text did not parse.
    document._root = Json::object();
    document.Problem("", e.what(), true);
    return document;
  }
  document.Check();
  return document;
}

// Adds one message, such as "Level/a.json: children[4] (Gate): no template x"; an empty `where`
// drops the middle part. A fatal problem clears _savable, and later harmless ones do not set it
// again.
void LevelDocument::Problem(const std::string& where, const std::string& what, bool fatal) {
  _problems.push_back(_file + ": " + (where.empty() ? "" : where + ": ") + what);
  if (fatal) _savable = false;
}

// Anything the editor would misread on a later edit makes the file unsavable; what it merely cannot show
// (an unknown template) is listed and kept as it is.
void LevelDocument::Check() {
  if (!_root.is_object()) {
    Problem("", "expected an object record at the top", true);
    _root = Json::object();
    return;
  }
  const auto children = _root.find("children");
  if (children == _root.end()) return;
  if (!children->is_array()) {
    Problem("children", "expected an array of objects", true);
    return;
  }
  // The tree stays as read, but the document is marked unsavable and the objects are not checked
  // one by one.
  if (children->size() > kMaxObjects) {
    Problem("children", std::to_string(children->size()) + " objects; the editor reads at most " +
                            std::to_string(kMaxObjects), true);
    return;
  }
  for (std::size_t i = 0; i < children->size(); ++i) {
    const Json& object = (*children)[i];
    std::string where = "children[" + std::to_string(i) + "]";
    if (!object.is_object()) {
      Problem(where, "expected an object record", true);
      continue;
    }
    const auto name = object.find("name");
    if (name != object.end()) {
      // The name joins `where`, so the later messages about this object carry it beside the index.
      if (!name->is_string()) Problem(where, "\"name\" must be text", true);
      else where += " (" + name->get<std::string>() + ")";
    }
    const auto position = object.find("position");
    if (position != object.end() && !IsVector2(*position)) Problem(where, "\"position\" must be [x, y]", true);
    const auto components = object.find("components");
    if (components != object.end() && !components->is_array()) {
      Problem(where, "\"components\" must be an array", true);
    }
    const auto templ = object.find("template");
    if (templ != object.end()) {
      if (!templ->is_string()) {
        Problem(where, "\"template\" must be a template path", true);
      } else {
        const std::string& path = templ->get_ref<const std::string&>();
        bool found = false;
        // An exception from either call leaves `found` false, so a malformed path is reported like
        // a missing template and does not stop the check of the remaining objects.
        try {
          engine::Resources::CheckPath(path);
          found = !engine::Resources::Locate(path, {".json"}).empty();
        } catch (const std::exception&) {
        }
        if (!found) Problem(where, "no template " + path, false);
      }
    }
  }
}

std::string LevelDocument::Serialize() const {
  // The generator writes json.dump(indent=1) (ASCII, separators ", " and ": "), which this matches.
  return _root.dump(1, ' ', true) + "\n";
}

// For edits only: it creates "children" when the key is absent and puts an empty array in place of
// any other value. Readers use Count and Object, which leave the tree unchanged.
LevelDocument::Json& LevelDocument::Children() {
  Json& children = _root["children"];
  if (!children.is_array()) children = Json::array();
  return children;
}

std::size_t LevelDocument::Count() const {
  const auto children = _root.find("children");
  return children != _root.end() && children->is_array() ? children->size() : 0;
}

// Throws when the index is out of range or the root has no "children", so callers stay below
// Count().
const LevelDocument::Json& LevelDocument::Object(std::size_t index) const { return _root.at("children").at(index); }

// Without a valid position the result is the default shape, not placeable. Otherwise the box
// starts as a figure standing on the position: at [3, 2] it is x 2.5, y 2, 1 wide and 1.8 high.
// The first component with a valid "size" replaces it with a box centred on the position: size [4,
// 1] gives x 1, y 1.5, 4 wide and 1 high.
LevelDocument::Shape LevelDocument::ShapeOf(const Json& object) {
  Shape shape;
  if (!object.is_object()) return shape;
  const auto position = object.find("position");
  if (position == object.end() || !IsVector2(*position)) return shape;
  shape.position = {(*position)[0].get<float>(), (*position)[1].get<float>()};
  shape.placeable = !IsLevelPart(object);
  const engine::Vector2 at = shape.position;
  shape.bounds = {at.x - kFigureHalfWidth, at.y, 2 * kFigureHalfWidth, kFigureHeight};
  const auto components = object.find("components");
  if (components != object.end() && components->is_array()) {
    for (const auto& component : *components) {
      if (!component.is_object()) continue;
      const auto size = component.find("size");
      if (size == component.end() || !IsVector2(*size)) continue;
      // A negative size would give the box a negative extent, so only the magnitude counts.
      const float w = std::fabs((*size)[0].get<float>());
      const float h = std::fabs((*size)[1].get<float>());
      shape.bounds = {at.x - w / 2, at.y - h / 2, w, h};
      break;
    }
  }
  return shape;
}

const std::vector<LevelDocument::Shape>& LevelDocument::Shapes() const {
  // A differing count is the only sign of a stale cache, and then the whole of it is rebuilt. The
  // returned reference shows later edits, but its elements may move when one inserts or removes.
  if (_shapes.size() != Count()) {
    _shapes.clear();
    _shapes.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i) _shapes.push_back(ShapeOf(Object(i)));
  }
  return _shapes;
}

const LevelDocument::Shape& LevelDocument::ShapeAt(std::size_t index) const { return Shapes().at(index); }

bool LevelDocument::Placeable(std::size_t index) const { return ShapeAt(index).placeable; }

engine::Vector2 LevelDocument::Position(std::size_t index) const { return ShapeAt(index).position; }

engine::Rect LevelDocument::Bounds(std::size_t index) const { return ShapeAt(index).bounds; }

LevelDocument::Json LevelDocument::Number(float value) {
  // Rounded to the thousandth so that float noise from dragging never reaches the file.
  const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  // Whole results become integers: 2.0004 is stored as 2 and -0.0004 as 0, while 1.2346 stays a
  // fraction, 1.235. The 1e9 limit keeps the cast well inside the range of std::int64_t.
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) return static_cast<std::int64_t>(rounded);
  return rounded;
}

void LevelDocument::SetPosition(std::size_t index, engine::Vector2 position) {
  Json& object = Children().at(index);
  // Adds a null "position" when the object has none; the pair test below then fails and a new
  // array is stored.
  Json& at = object["position"];
  // In place when it is already a pair: a drag moves an object every frame and should allocate nothing.
  if (IsVector2(at)) {
    at[0] = Number(position.x);
    at[1] = Number(position.y);
  } else {
    at = Json::array({Number(position.x), Number(position.y)});
  }
  // Read back from the record, so the shape holds the rounded position that will be saved. If the
  // cache is not current it is left alone, and the next Shapes() call rebuilds it.
  if (_shapes.size() == Count()) _shapes[index] = ShapeOf(object);
}

void LevelDocument::Remove(std::size_t index) {
  Json& children = Children();
  if (index >= children.size()) return;
  // The cache is compared and trimmed before the record goes, while both counts still describe the
  // same objects. An index past the end is ignored.
  if (_shapes.size() == children.size()) _shapes.erase(_shapes.begin() + static_cast<std::ptrdiff_t>(index));
  children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t LevelDocument::Insert(std::size_t index, Json record) {
  Json& children = Children();
  if (index > children.size()) index = children.size();
  if (_shapes.size() == children.size()) {
    // The shape is taken before `record` is moved into the tree, since the move leaves nothing to
    // read.
    _shapes.insert(_shapes.begin() + static_cast<std::ptrdiff_t>(index), ShapeOf(record));
  }
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(record));
  return index;
}

void LevelDocument::Replace(std::size_t index, Json record) {
  Json& object = Children().at(index);
  object = std::move(record);
  if (_shapes.size() == Count()) _shapes[index] = ShapeOf(object);
}

LevelDocument::Json LevelDocument::RootFieldsOf(const Json& root) {
  Json fields = Json::object();
  if (!root.is_object()) return fields;
  for (auto it = root.begin(); it != root.end(); ++it) {
    // The objects are replaced by null, so the copy stays small however many there are, while the
    // key keeps its place in the order.
    fields[it.key()] = it.key() == "children" ? Json() : it.value();
  }
  return fields;
}

void LevelDocument::SetRootFields(Json fields) {
  const bool hadChildren = _root.contains("children");
  // Moved out before the root is overwritten, then put back at the place the null "children" key
  // holds in `fields`. If `fields` lacks the key, it goes last; if the document had no objects
  // list, the null becomes an empty array.
  Json children = hadChildren ? std::move(_root["children"]) : Json();
  _root = std::move(fields);
  if (!_root.is_object()) _root = Json::object();
  if (hadChildren || _root.contains("children")) _root["children"] = hadChildren ? std::move(children) : Json::array();
  _shapes.clear();
}

// With duplicate names the lowest index wins; objects without a text name are passed over.
std::size_t LevelDocument::Find(const std::string& name) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    const Json& object = Object(i);
    const auto found = object.find("name");
    if (found != object.end() && found->is_string() && found->get_ref<const std::string&>() == name) return i;
  }
  return Count();
}

std::string LevelDocument::UniqueName(const std::string& base) const {
  // One pass over the names: a level of thousands of objects places and copies without slowing down.
  std::vector<bool> used(Count() + 2, false);
  for (std::size_t i = 0; i < Count(); ++i) {
    const Json& object = Object(i);
    const auto found = object.find("name");
    if (found == object.end() || !found->is_string()) continue;
    const std::string& name = found->get_ref<const std::string&>();
    // Skips names that are the base alone, start differently, or have a leading zero: "crate07"
    // cannot clash with a generated "crate7".
    if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0 || name[base.size()] == '0') continue;
    std::size_t n = 0;
    bool digits = true;
    for (std::size_t k = base.size(); k < name.size() && digits; ++k) {
      digits = name[k] >= '0' && name[k] <= '9';
      n = n * 10 + static_cast<std::size_t>(name[k] - '0');
      // Numbers beyond the vector cannot affect the answer: with three objects, "crate10" stops
      // here at 10. Stopping early also keeps a long run of digits from overflowing `n`.
      if (n >= used.size()) digits = false;
    }
    if (digits) used[n] = true;
  }
  std::size_t n = 1;
  while (used[n]) ++n;
  return base + std::to_string(n);
}

}  // namespace Grimwick::Editor
