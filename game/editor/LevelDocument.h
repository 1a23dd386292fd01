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
  bool Placeable(std::size_t index) const;
  engine::Vector2 Position(std::size_t index) const;
  void SetPosition(std::size_t index, engine::Vector2 position);
  // Half the size of the object's box around its position, from its own box fields; characters and props
  // from templates get a box the size of a figure standing on the position.
  engine::Rect Bounds(std::size_t index) const;
  void Remove(std::size_t index);
  // Inserts at `index` (clamped to the end) and returns where it went.
  std::size_t Insert(std::size_t index, Json record);
  // `base` followed by the first number that makes the name unused among the top-level objects.
  std::string UniqueName(const std::string& base) const;
  // The index of the top-level object named `name`, or Count() when there is none.
  std::size_t Find(const std::string& name) const;

  // The whole tree, for undo; replacing it keeps the file name.
  const Json& Snapshot() const { return _root; }
  void Restore(const Json& root) { _root = root; }

  // A number as the shipped files write it: whole values without a fraction.
  static Json Number(float value);

 private:
  Json& Children();
  void Problem(const std::string& where, const std::string& what, bool fatal);
  void Check();

  Json _root = Json::object();
  std::string _file;
  std::vector<std::string> _problems;
  bool _savable = true;
};

}  // namespace Grimwick::Editor
