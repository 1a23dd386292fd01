#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Grimwick::Editor {

// A level template as the editor holds it: the file's own tree, keys in the order they were written, so
// whatever the editor does not touch is written back exactly. Objects that are nested templates stay
// references with their overrides; nothing is expanded.
class LevelDocument {
 public:
  using Json = nlohmann::ordered_json;
  // More top-level objects than this are not read: the editor could not draw or pick among them anyway.
  static constexpr std::size_t kMaxObjects = 20000;

  // An empty level named `name`: no objects at all.
  static LevelDocument Empty(const std::string& name);

  // Reads `text` (the file `file`). Each problem found is listed as "FILE: where: what"; when any of them
  // would make the editor drop or misread an object, the document is not savable (Savable() false), so
  // nothing is written over a file it could not read whole.
  static LevelDocument Parse(const std::string& text, const std::string& file);

  // The shipped files' format: one space of indent per level, ASCII only, a newline at the end.
  std::string Serialize() const;

  bool Savable() const { return _savable; }
  const std::vector<std::string>& Problems() const { return _problems; }
  const Json& Root() const { return _root; }
  const std::string& File() const { return _file; }

  // The top-level objects (the root's "children"), in file order.
  std::size_t Count() const;
  const Json& Object(std::size_t index) const;
  // An object the designer places and moves (a character, a prop, a floor, the gate), as opposed to the
  // level's own parts (its data, camera, backdrops, controls).
  // What the overlay and picking need of an object, read once from its record.
  struct Shape {
    bool placeable = false;
    engine::Vector2 position;
    engine::Rect bounds;
  };
  // One a top-level object, in file order.
  const std::vector<Shape>& Shapes() const;
  bool Placeable(std::size_t index) const;
  engine::Vector2 Position(std::size_t index) const;
  // Half the size of the object's box around its position, from its own box fields; characters and props
  // from templates get a box the size of a figure standing on the position.
  engine::Rect Bounds(std::size_t index) const;

  // Every change to the tree goes through these (or Restore), which keep the shapes above in step: the
  // overlay and picking read them for thousands of objects a frame, far too often to look into the
  // records each time.
  void SetPosition(std::size_t index, engine::Vector2 position);
  void Remove(std::size_t index);
  // Inserts at `index` (clamped to the end) and returns where it went.
  std::size_t Insert(std::size_t index, Json record);
  // The object at `index` becomes `record`.
  void Replace(std::size_t index, Json record);
  // The root's own fields (everything but "children"), as a record whose "children" key only marks where
  // the objects go in the key order.
  Json RootFields() const { return RootFieldsOf(_root); }
  static Json RootFieldsOf(const Json& root);
  void SetRootFields(Json fields);
  // `base` followed by the first number that makes the name unused among the top-level objects.
  std::string UniqueName(const std::string& base) const;
  // The index of the top-level object named `name`, or Count() when there is none.
  std::size_t Find(const std::string& name) const;

  // The whole tree; replacing it keeps the file name.
  const Json& Snapshot() const { return _root; }
  void Restore(const Json& root) {
    _root = root;
    _shapes.clear();
  }

  // A number as the shipped files write it: whole values without a fraction.
  static Json Number(float value);

 private:
  static Shape ShapeOf(const Json& object);
  const Shape& ShapeAt(std::size_t index) const;

  Json& Children();
  void Problem(const std::string& where, const std::string& what, bool fatal);
  void Check();

  Json _root = Json::object();
  // One a top-level object, or empty until first asked for after the whole tree was replaced.
  mutable std::vector<Shape> _shapes;
  std::string _file;
  std::vector<std::string> _problems;
  bool _savable = true;
};

}  // namespace Grimwick::Editor
