#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/files/Files.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"
#include "game/editor/LevelDocument.h"
#include "game/editor/ObjectFields.h"

namespace {

using Grimwick::Editor::LevelDocument;
using Grimwick::Editor::ObjectFields;
using Json = LevelDocument::Json;

class ObjectFieldsTest : public ::testing::Test {
 protected:
  ObjectFieldsTest() {
    engine::RegisterEngineComponents();
    Grimwick::RegisterGameComponents();
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
  }
  static LevelDocument Level(const std::string& name) {
    return LevelDocument::Parse(engine::Files::ReadAll(std::string(GRIMWICK_CONTENT_DIR) + "/Level/" + name + ".json"),
                                name + ".json");
  }
  static std::vector<std::string> Labels(const std::vector<ObjectFields::Row>& rows) {
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.label + " = " + ObjectFields::Text(row) + (row.overridden ? " *" : ""));
    return labels;
  }
  static const ObjectFields::Row& RowOf(const std::vector<ObjectFields::Row>& rows, const std::string& label) {
    for (const auto& row : rows) {
      if (row.label == label) return row;
    }
    throw std::runtime_error("no row " + label);
  }
  engine::World world;
};

// The rows come from the components' readers: the level's time limit and camera; an enemy's fields by
// its template, with the reference's overrides marked and its figure's tint from the child override;
// names from the skills' table; no references, paths or art sizes.
TEST_F(ObjectFieldsTest, RowsFollowTheReadersAndTheTemplates) {
  const LevelDocument level = Level("Level_3");
  EXPECT_EQ(Labels(ObjectFields::Rows(level, level.Count())),
            (std::vector<std::string>{"duration = 100", "halfHeight = 5.2", "background = #dff1fb", "smoothing = 6",
                                      "offset x = 0", "offset y = 0.6", "boundsMin x = -4", "boundsMin y = 0.6",
                                      "boundsMax x = 42", "boundsMax y = 5.6"}));
  const auto enemy = ObjectFields::Rows(level, level.Find("Enemy3"));
  EXPECT_EQ(Labels(enemy), (std::vector<std::string>{
                               "bodyType = Dynamic", "freezeRotation = on", "gravityScale = 3", "mass = 1",
                               "damage = 1 *", "maxHealth = 8 *", "movementSpeed = 4", "delayAfterTakeDamage = 0.5",
                               "HitFlash.color = #ffffff", "duration = 0.1", "rangeMax = 10", "coldDown = 1.8 *",
                               "skills: ComboDam1 = on *", "skills: ComboDam2 = off *", "skills: ComboDa1 = off *",
                               "skills: ComboDa2 = on *", "skills: DapCao = on *", "ControllerEnemy.color = #ef6c00 *",
                               "Figure/SkeletonAnimation.color = #ef6c00 *"}));
  EXPECT_EQ(RowOf(enemy, "bodyType").use.choices, (std::vector<std::string>{"Dynamic", "Kinematic", "Static"}));
}

// Steps and typed values keep to the row's shape and range; a whole value steps by ones.
TEST_F(ObjectFieldsTest, StepsAndTypedValues) {
  const LevelDocument level = Level("Level_3");
  const auto rows = ObjectFields::Rows(level, level.Find("Enemy3"));
  struct Case {
    const char* row;
    const char* typed;  // null: a step up
    const char* value;  // the whole field after it, or null when refused
  };
  const Case cases[] = {
      {"maxHealth", nullptr, "9"},
      {"duration", nullptr, "0.2"},
      {"maxHealth", "12.5", "12.5"},
      {"maxHealth", "1e39", nullptr},
      {"maxHealth", "12abc", nullptr},
      {"maxHealth", "", nullptr},
      {"bodyType", nullptr, "\"Kinematic\""},
      {"bodyType", "static", "\"Static\""},
      {"bodyType", "Floating", nullptr},
      {"freezeRotation", nullptr, "false"},
      {"skills: ComboDam1", nullptr, "[\"ComboDa2\",\"DapCao\"]"},
      {"skills: ComboDa1", nullptr, "[\"ComboDa2\",\"DapCao\",\"ComboDam1\",\"ComboDa1\"]"},
      {"ControllerEnemy.color", "#A0B0C0", "\"#a0b0c0\""},
      {"ControllerEnemy.color", "red", nullptr},
  };
  for (const Case& c : cases) {
    Json value;
    std::string problem;
    const ObjectFields::Row& row = RowOf(rows, c.row);
    const bool ok = c.typed ? ObjectFields::Parse(row, c.typed, value, problem)
                            : ObjectFields::Step(row, 1, false, value, problem);
    EXPECT_EQ(ok, c.value != nullptr) << c.row << " " << (c.typed ? c.typed : "step") << ": " << problem;
    if (ok && c.value) {
      EXPECT_EQ(value.dump(), c.value) << c.row;
    }
    if (!ok) {
      EXPECT_FALSE(problem.empty()) << c.row;
    }
  }
  // An integer field refuses a fraction, a field with a reader's range what lies outside it.
  const auto elevator = ObjectFields::Rows(level, level.Find("Elevator0_1"));
  Json value;
  std::string problem;
  EXPECT_FALSE(ObjectFields::Parse(RowOf(elevator, "floorIndex"), "1.5", value, problem));
  EXPECT_EQ(problem, "floorIndex: expected a whole number");
}

// An override written and taken back leaves the reference as it was in the file, to the byte.
TEST_F(ObjectFieldsTest, AnOverrideWrittenAndRemovedLeavesTheFileAsItWas) {
  const LevelDocument level = Level("Level_3");
  const std::size_t crate = level.Find("Crate1");
  Json tree = level.Snapshot();
  auto rows = ObjectFields::Rows(level, crate);
  EXPECT_TRUE(ObjectFields::Write(tree, RowOf(rows, "hp"), 5));
  EXPECT_EQ(tree["children"][crate]["overrides"], Json::parse(R"({"components": {"ItemsDestroy": {"hp": 5}}})"));
  LevelDocument edited = level;
  edited.Restore(tree);
  rows = ObjectFields::Rows(edited, crate);
  EXPECT_TRUE(RowOf(rows, "hp").overridden);
  EXPECT_TRUE(ObjectFields::RemoveOverride(tree, RowOf(rows, "hp")));
  EXPECT_FALSE(ObjectFields::RemoveOverride(tree, RowOf(ObjectFields::Rows(level, crate), "hp")));
  EXPECT_EQ(tree.dump(1), level.Snapshot().dump(1));
  // Likewise a child's override: the figure's tint handed back takes its whole "children" with it.
  const std::size_t enemy = level.Find("Enemy3");
  tree = level.Snapshot();
  EXPECT_TRUE(ObjectFields::RemoveOverride(tree, RowOf(ObjectFields::Rows(level, enemy), "Figure/SkeletonAnimation.color")));
  EXPECT_FALSE(tree["children"][enemy]["overrides"].contains("children"));
  EXPECT_TRUE(tree["children"][enemy]["overrides"].contains("components"));
}

// Fields of the wrong type in the file, a component nobody knows, a template that is not there, overrides
// of the wrong shape: rows are offered only for what reads as its shape, and nothing throws.
TEST_F(ObjectFieldsTest, HostileRecordsGiveOnlyTheRowsThatReadAsTheirShape) {
  const LevelDocument level = LevelDocument::Parse(R"({"name": "Odd", "children": [
    {"name": "A", "position": [0, 0], "components": [
      {"type": "BoxSprite", "size": "big", "color": 5, "sortingOrder": "front"},
      {"type": "Nonesuch", "power": 9}, 7, {"type": 3}]},
    {"name": "B", "template": "Prefab/Nowhere", "position": [1, 0], "overrides": {"components": {"X": {"y": 1}}}},
    {"name": "C", "template": "Prefab/Level/Crate", "position": [2, 0], "overrides": {"components": 4, "children": []}},
    {"name": "LevelData", "components": [{"type": "LevelDataBase", "duration": "long"}]}]})",
                                                   "odd.json");
  // The sprite's reader stops at its size, so nothing of it is offered (the level's build names it).
  EXPECT_TRUE(ObjectFields::Rows(level, level.Find("A")).empty());
  EXPECT_TRUE(ObjectFields::Rows(level, level.Find("B")).empty());
  const auto crate = ObjectFields::Rows(level, level.Find("C"));
  ASSERT_FALSE(crate.empty());
  Json tree = level.Snapshot();
  EXPECT_FALSE(ObjectFields::Write(tree, crate[0], true));
  EXPECT_EQ(tree, level.Snapshot());
  EXPECT_TRUE(ObjectFields::Rows(level, level.Count()).empty());
}

}  // namespace
