#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "game/editor/EditHistory.h"
#include "game/editor/LevelDocument.h"
#include "game/editor/LevelEdit.h"

namespace {

using Grimwick::Editor::EditHistory;
using Grimwick::Editor::LevelDocument;
using Grimwick::Editor::LevelEdit;
using Json = LevelDocument::Json;

LevelDocument Shipped(const std::string& name) {
  const std::string file = std::string(GRIMWICK_CONTENT_DIR) + "/Level/" + name + ".json";
  return LevelDocument::Parse(engine::Files::ReadAll(file), name + ".json");
}

// Edit number `step` of a long scripted session, made on `document` and recorded the way the editor
// does: explicit changes for moves, removals and copies, and the difference from a copy of the tree for
// edits made elsewhere (the level's own fields, a record rewritten). False when it changed nothing (a
// move of objects that do not move), which is no step.
bool MakeEdit(int step, LevelDocument& document, EditHistory& history) {
  const std::size_t n = document.Count();
  const std::size_t i = static_cast<std::size_t>(step * 7) % n;
  LevelEdit edit;
  switch (step % 5) {
    case 0: {  // a move of two objects
      for (std::size_t k : {i, (i + 3) % n}) {
        if (!document.Placeable(k)) continue;
        Json before = document.Object(k);
        const auto at = document.Position(k);
        document.SetPosition(k, {at.x + 0.5f, at.y - 0.1f});
        edit.Replaced(k, std::move(before), document.Object(k));
      }
      break;
    }
    case 1:  // a removal
      edit.Removed(i, document.Object(i));
      document.Remove(i);
      break;
    case 2: {  // a copy
      Json copy = document.Object(i);
      copy["name"] = document.UniqueName("Copy");
      edit.Inserted(document.Insert(i + 1, copy), copy);
      break;
    }
    case 3: {  // the level's own fields, through a copy of the tree
      const Json before = document.Snapshot();
      Json fields = document.RootFields();
      fields["name"] = "Renamed" + std::to_string(step);
      document.SetRootFields(std::move(fields));
      history.Record(before, document);
      return true;
    }
    default: {  // a record rewritten and a new object, through a copy of the tree
      const Json before = document.Snapshot();
      Json record = document.Object(i);
      record["tag"] = "edited";
      document.Replace(i, record);
      record["name"] = document.UniqueName("Added");
      document.Insert(i / 2, std::move(record));
      history.Record(before, document);
      return true;
    }
  }
  const bool changed = !edit.Empty();
  history.Record(std::move(edit));
  return changed;
}

// 200 edits of every kind undone give back the shipped file byte for byte, and redone the same end
// file; a longer session keeps the last 200.
TEST(EditHistory, TwoHundredEditsUndoToTheFileAndRedoToTheSameEnd) {
  for (const char* level : {"Level_2", "Level_5"}) {
    LevelDocument document = Shipped(level);
    const std::string original = document.Serialize();
    EditHistory history;
    std::vector<std::string> states;
    for (int step = 0; step < 260; ++step) {
      if (MakeEdit(step, document, history)) states.push_back(document.Serialize());
    }
    const std::string end = document.Serialize();
    ASSERT_EQ(history.UndoSteps(), EditHistory::kMaxSteps);
    for (std::size_t k = 0; k < EditHistory::kMaxSteps; ++k) ASSERT_NE(history.Undo(document), nullptr);
    EXPECT_EQ(history.Undo(document), nullptr);
    ASSERT_GT(states.size(), EditHistory::kMaxSteps);
    EXPECT_TRUE(document.Serialize() == states[states.size() - EditHistory::kMaxSteps - 1]) << level;
    while (history.Redo(document)) {
    }
    EXPECT_TRUE(document.Serialize() == end) << level;

    // Within the limit, undoing everything is the shipped file again, shapes included.
    LevelDocument fresh = Shipped(level);
    EditHistory shortHistory;
    for (int step = 0; step < 150; ++step) MakeEdit(step, fresh, shortHistory);
    while (shortHistory.Undo(fresh)) {
    }
    EXPECT_TRUE(fresh.Serialize() == original) << level;
    const LevelDocument reread = Shipped(level);
    for (std::size_t k = 0; k < reread.Count(); ++k) {
      EXPECT_EQ(fresh.Placeable(k), reread.Placeable(k));
      EXPECT_EQ(fresh.Bounds(k).x, reread.Bounds(k).x);
      EXPECT_EQ(fresh.Bounds(k).y, reread.Bounds(k).y);
    }
  }
}

// The difference from a copy of the tree holds only what changed: a move is one object, and a new edit
// drops what could be redone.
TEST(EditHistory, ADifferenceHoldsOnlyTheObjectsThatChanged) {
  LevelDocument document = Shipped("Level_2");
  const Json before = document.Snapshot();
  const std::size_t enemy = document.Find("Enemy2");
  document.SetPosition(enemy, {3, 4});
  const LevelEdit moved = LevelEdit::Between(before, document);
  ASSERT_EQ(moved.Changes().size(), 1u);
  EXPECT_EQ(moved.Changes()[0].index, enemy);
  EXPECT_TRUE(moved.OnlyMoves());

  const Json beforeRemoval = document.Snapshot();
  document.Remove(enemy);
  const LevelEdit removed = LevelEdit::Between(beforeRemoval, document);
  ASSERT_EQ(removed.Changes().size(), 1u);
  EXPECT_EQ(removed.Changes()[0].kind, LevelEdit::Kind::Remove);
  EXPECT_FALSE(removed.OnlyMoves());
  EXPECT_TRUE(LevelEdit::Between(document.Snapshot(), document).Empty());

  EditHistory history;
  history.Record(moved);
  history.Record(removed);
  ASSERT_NE(history.Undo(document), nullptr);
  EXPECT_EQ(history.RedoSteps(), 1u);
  history.Record(LevelEdit());  // nothing changed: not a step, and the redo stays
  EXPECT_EQ(history.RedoSteps(), 1u);
  Json record = document.Object(0);
  LevelEdit renamed;
  renamed.Replaced(0, record, record);
  history.Record(renamed);
  EXPECT_EQ(history.RedoSteps(), 0u);
}

}  // namespace
