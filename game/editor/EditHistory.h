#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "game/editor/LevelDocument.h"
#include "game/editor/LevelEdit.h"

namespace Grimwick::Editor {

// Undo and redo as the edits themselves: each step holds only the objects it changed, as they were and
// as they became, so 200 steps on a level of thousands of objects cost what those edits touched, and
// undoing one needs no copy of the level.
class EditHistory {
 public:
  static constexpr std::size_t kMaxSteps = 200;

  // `edit` has just been made; a new edit drops what could be redone. An empty edit is not a step.
  void Record(LevelEdit edit);
  // `before` is the tree as it was before an edit just made to `document`; the difference is recorded.
  void Record(const LevelDocument::Json& before, const LevelDocument& document);
  // Each returns null (and leaves `document` alone) when there is nothing to undo or redo; otherwise
  // the edit it took back (made again), valid until the history changes next.
  const LevelEdit* Undo(LevelDocument& document);
  const LevelEdit* Redo(LevelDocument& document);
  std::size_t UndoSteps() const { return _undo.size(); }
  std::size_t RedoSteps() const { return _redo.size(); }
  void Clear();

 private:
  std::deque<LevelEdit> _undo;
  std::vector<LevelEdit> _redo;
};

}  // namespace Grimwick::Editor
