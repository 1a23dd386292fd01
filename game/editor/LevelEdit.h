#pragma once

#include <cstddef>
#include <vector>

#include "game/editor/LevelDocument.h"

namespace Grimwick::Editor {

// One undoable edit, kept as the top-level objects it changed (each as it was and as it became) rather
// than as copies of the whole tree: on a level of thousands of objects a step of the history costs what
// the edit touched, and the view rebuilds only those objects.
class LevelEdit {
 public:
  enum class Kind { Replace, Insert, Remove, Root };
  struct Change {
    Kind kind = Kind::Replace;
    std::size_t index = 0;         // in the tree as it is when this change is made (Root: unused)
    LevelDocument::Json before;    // Replace, Remove; Root: the root's own fields
    LevelDocument::Json after;     // Replace, Insert; Root: the root's own fields
  };

  // Each records a change already made to the document, in the order they were made.
  void Replaced(std::size_t index, LevelDocument::Json before, LevelDocument::Json after);
  void Inserted(std::size_t index, LevelDocument::Json record);
  void Removed(std::size_t index, LevelDocument::Json record);
  void RootChanged(LevelDocument::Json before, LevelDocument::Json after);

  // The difference between the tree `before` and the document as it is now: the root's own fields and
  // the objects that differ one by one when the number of objects stayed the same, otherwise (an insert
  // or a removal somewhere) every object from the first that differs to the last that differs.
  static LevelEdit Between(const LevelDocument::Json& before, const LevelDocument& after);

  // Makes the edit again on a document in the state before it (Apply), or takes it back from one in the
  // state after it (Revert).
  void Apply(LevelDocument& document) const;
  void Revert(LevelDocument& document) const;

  bool Empty() const { return _changes.empty(); }
  const std::vector<Change>& Changes() const { return _changes; }
  // Whether applying or reverting changes anything but objects' positions (which a view can follow
  // without building anything).
  bool OnlyMoves() const;
  // A Replace that changed the object's position alone.
  static bool Moved(const Change& change);

 private:
  std::vector<Change> _changes;
};

}  // namespace Grimwick::Editor
