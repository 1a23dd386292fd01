/*
 * Describes the difference between two states of a level as an ordered list of changes that can be
 * played forward or backward. Between compares a saved tree with the current document and records
 * root fields first, then objects; Apply walks the list from the front and Revert from the back.
 * An index refers to the document as it stands when that change has its turn, so the order of the
 * list must be kept.
 */
#include "game/editor/LevelEdit.h"

#include <algorithm>
#include <utility>

namespace Grimwick::Editor {

namespace {

using Json = LevelDocument::Json;

// Returns a reference into `root`, which must outlive it; the empty fallback is static so that its
// reference stays valid too.
const Json& ChildrenOf(const Json& root) {
  static const Json kNone = Json::array();
  const auto children = root.is_object() ? root.find("children") : root.end();
  return root.is_object() && children != root.end() && children->is_array() ? *children : kNone;
}

// Walks both records in step, so the same fields in another order count as a change. The
// "children" values are ignored here because Between compares the objects itself.
bool SameRootFields(const Json& a, const Json& b) {
  if (!a.is_object() || !b.is_object() || a.size() != b.size()) return a == b;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
    if (x.key() != y.key()) return false;
    if (x.key() != "children" && x.value() != y.value()) return false;
  }
  return true;
}

// Two records that differ in "position" alone, key order included.
bool SameButPosition(const Json& a, const Json& b) {
  // The size test keeps `y` from running past its end, and means that gaining or losing a position
  // is not a move.
  if (!a.is_object() || !b.is_object() || a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
    if (x.key() != y.key()) return false;
    if (x.key() != "position" && x.value() != y.value()) return false;
  }
  return true;
}

}  // namespace

void LevelEdit::Replaced(std::size_t index, Json before, Json after) {
  _changes.push_back({Kind::Replace, index, std::move(before), std::move(after)});
}

void LevelEdit::Inserted(std::size_t index, Json record) {
  _changes.push_back({Kind::Insert, index, Json(), std::move(record)});
}

void LevelEdit::Removed(std::size_t index, Json record) {
  _changes.push_back({Kind::Remove, index, std::move(record), Json()});
}

void LevelEdit::RootChanged(Json before, Json after) {
  _changes.push_back({Kind::Root, 0, std::move(before), std::move(after)});
}

LevelEdit LevelEdit::Between(const Json& before, const LevelDocument& after) {
  LevelEdit edit;
  const Json& now = after.Root();
  if (!SameRootFields(before, now)) {
    edit.RootChanged(LevelDocument::RootFieldsOf(before), after.RootFields());
  }
  const Json& was = ChildrenOf(before);
  const std::size_t n = after.Count();
  // With equal counts objects are compared index by index, so swapping two different objects gives
  // two replacements, not a removal and an insertion.
  if (was.size() == n) {
    for (std::size_t i = 0; i < n; ++i) {
      if (was[i] != after.Object(i)) edit.Replaced(i, was[i], after.Object(i));
    }
    return edit;
  }
  // The common head and tail stay; what lies between was removed and the new middle inserted.
  std::size_t head = 0;
  while (head < was.size() && head < n && was[head] == after.Object(head)) ++head;
  // The tail may not reach into the head: going from [A, A] to [A], the head takes one and the
  // tail none, which leaves one removal at index 1.
  std::size_t tail = 0;
  while (tail < was.size() - head && tail < n - head && was[was.size() - 1 - tail] == after.Object(n - 1 - tail)) ++tail;
  // Removals run from the highest index down, so those still to come keep their indices;
  // insertions then run upward, each landing at its final place. From [A, B, C, D] to [A, X, D]
  // this records remove C at 2, remove B at 1, insert X at 1.
  for (std::size_t i = was.size() - tail; i-- > head;) edit.Removed(i, was[i]);
  for (std::size_t i = head; i < n - tail; ++i) edit.Inserted(i, after.Object(i));
  return edit;
}

// Expects the document in the state the edit starts from. Records are copied in, so the same edit
// can be applied again after a Revert.
void LevelEdit::Apply(LevelDocument& document) const {
  for (const Change& change : _changes) {
    switch (change.kind) {
      case Kind::Replace: document.Replace(change.index, change.after); break;
      case Kind::Insert: document.Insert(change.index, change.after); break;
      case Kind::Remove: document.Remove(change.index); break;
      case Kind::Root: document.SetRootFields(change.after); break;
    }
  }
}

// Undoes the last change first, with insert and remove trading places. For [A, X, D] above: X
// leaves index 1, B returns at 1, then C at 2.
void LevelEdit::Revert(LevelDocument& document) const {
  for (auto it = _changes.rbegin(); it != _changes.rend(); ++it) {
    switch (it->kind) {
      case Kind::Replace: document.Replace(it->index, it->before); break;
      case Kind::Insert: document.Remove(it->index); break;
      case Kind::Remove: document.Insert(it->index, it->before); break;
      case Kind::Root: document.SetRootFields(it->before); break;
    }
  }
}

bool LevelEdit::Moved(const Change& change) {
  return change.kind == Kind::Replace && SameButPosition(change.before, change.after);
}

// True for an edit with no changes as well.
bool LevelEdit::OnlyMoves() const { return std::all_of(_changes.begin(), _changes.end(), Moved); }

}  // namespace Grimwick::Editor
