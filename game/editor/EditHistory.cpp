/*
 * Moves each LevelEdit between two stacks: Undo reverts the newest and hands it to the redo stack,
 * Redo applies it again and hands it back. The pointer they return is to the edit in the stack
 * that received it.
 */
#include "game/editor/EditHistory.h"

#include <utility>

namespace Grimwick::Editor {

void EditHistory::Record(LevelEdit edit) {
  if (edit.Empty()) return;
  _undo.push_back(std::move(edit));
  // The oldest step goes first: a 201st edit leaves 200.
  if (_undo.size() > kMaxSteps) _undo.pop_front();
  _redo.clear();
}

void EditHistory::Record(const LevelDocument::Json& before, const LevelDocument& document) {
  Record(LevelEdit::Between(before, document));
}

const LevelEdit* EditHistory::Undo(LevelDocument& document) {
  if (_undo.empty()) return nullptr;
  _undo.back().Revert(document);
  _redo.push_back(std::move(_undo.back()));
  _undo.pop_back();
  return &_redo.back();
}

const LevelEdit* EditHistory::Redo(LevelDocument& document) {
  if (_redo.empty()) return nullptr;
  _redo.back().Apply(document);
  _undo.push_back(std::move(_redo.back()));
  _redo.pop_back();
  return &_undo.back();
}

void EditHistory::Clear() {
  _undo.clear();
  _redo.clear();
}

}  // namespace Grimwick::Editor
