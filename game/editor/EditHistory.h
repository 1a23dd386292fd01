#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "game/editor/LevelDocument.h"

namespace Grimwick::Editor {

// Undo and redo by whole snapshots of the level tree: a level is a few hundred kilobytes at most, and a
// snapshot cannot drift from the file the way a list of hand-written inverse commands can.
class EditHistory {
 public:
  static constexpr std::size_t kMaxSteps = 200;

  // `before` is the tree as it was before the edit about to be made; a new edit drops what could be redone.
  void Record(const LevelDocument::Json& before);
  // Each returns false (and leaves `tree` alone) when there is nothing to undo or redo; otherwise `tree`
  // becomes the earlier (later) state and the current one is kept for the way back.
  bool Undo(LevelDocument::Json& tree);
  bool Redo(LevelDocument::Json& tree);
  std::size_t UndoSteps() const { return _undo.size(); }
  std::size_t RedoSteps() const { return _redo.size(); }
  void Clear();

 private:
  std::deque<LevelDocument::Json> _undo;
  std::vector<LevelDocument::Json> _redo;
};

}  // namespace Grimwick::Editor
