#include "game/editor/EditHistory.h"

#include <utility>

namespace Grimwick::Editor {

void EditHistory::Record(const LevelDocument::Json& before) {
  _undo.push_back(before);
  if (_undo.size() > kMaxSteps) _undo.pop_front();
  _redo.clear();
}

bool EditHistory::Undo(LevelDocument::Json& tree) {
  if (_undo.empty()) return false;
  _redo.push_back(std::move(tree));
  tree = std::move(_undo.back());
  _undo.pop_back();
  return true;
}

bool EditHistory::Redo(LevelDocument::Json& tree) {
  if (_redo.empty()) return false;
  _undo.push_back(std::move(tree));
  tree = std::move(_redo.back());
  _redo.pop_back();
  return true;
}

void EditHistory::Clear() {
  _undo.clear();
  _redo.clear();
}

}  // namespace Grimwick::Editor
