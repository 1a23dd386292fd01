#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/editor/LevelDocument.h"
#include "tests/app/AppGlobalsGuard.h"
#include "tests/support/EditorScript.h"
#include "tests/support/LevelScratchContent.h"

namespace {

namespace fs = std::filesystem;
using Grimwick::Editor::LevelDocument;
using Json = LevelDocument::Json;

// The side panel's field editing, driven headless through `--edit` by an input script, as a designer's
// keys and clicks reach it.
class LevelEditorPanelTest : public ::testing::Test {
 protected:
  fs::path Level(const std::string& name) const { return dir / "content" / "Level" / (name + ".json"); }
  std::string Read(const std::string& name) const { return engine::Files::ReadAll(Level(name).string()); }
  static std::string Shipped(const std::string& name) {
    return engine::Files::ReadAll(std::string(GRIMWICK_CONTENT_DIR) + "/Level/" + name + ".json");
  }

  // Runs the editor on `name` through `script`, and returns the status lines the panel showed for
  // refused edits.
  int Edit(const std::string& name, const std::string& script) {
    const fs::path file = dir / "edit.script";
    std::ofstream(file) << script;
    const std::vector<std::string> args = {"--headless", "--edit", name, "--data-dir", (dir / "data").string(),
                                           "--analytics", (dir / "events.jsonl").string(), "--input-script",
                                           file.string()};
    return Grimwick::GameApp::Run(args, (dir / "content").string());
  }

  testsupport::LevelScratchContent scratch{"grimwick-editor-panel"};
  const fs::path& dir = scratch.dir;
  apptest::AppGlobalsGuard saved;
};

using Script = testsupport::EditorScript;

Json Parsed(const std::string& text) { return LevelDocument::Parse(text, "level.json").Root(); }

Json& Child(Json& root, const std::string& name) {
  for (Json& child : root["children"]) {
    if (child.value("name", "") == name) return child;
  }
  throw std::runtime_error("no " + name);
}

// The level's own fields with nothing selected: a step, a refused zero zoom, a refused word, a typed
// zoom undone; the save holds only the kept step, in the shipped format and key order.
TEST_F(LevelEditorPanelTest, TheLevelsOwnFieldsStepTypeRefuseAndUndo) {
  std::vector<std::string> refused;
  const int listener = engine::Log::AddListener([&refused](engine::LogType, const std::string& line) {
    if (line.find("refused: ") != std::string::npos) refused.push_back(line);
  });
  Script s;
  s.Key("F2").Shifted("RightArrow");               // duration 100 -> 110
  s.Line("type U+002B").Key("Minus");              // + and - : 111, then 110
  s.Key("DownArrow").Type("0").Type("wide");       // halfHeight: both refused
  s.Type("4.5").Key("Escape").Ctrl("Z").Ctrl("S");  // kept, then undone
  const int status = Edit("Level_3", s.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  Json expected = Parsed(Shipped("Level_3"));
  Child(expected, "LevelData")["components"][0]["duration"] = 110;
  const std::string saved = Read("Level_3");
  EXPECT_EQ(Parsed(saved), expected);
  EXPECT_EQ(saved, expected.dump(1, ' ', true) + "\n");
  EXPECT_EQ(refused, (std::vector<std::string>{"editor: refused: Camera2D.halfHeight: must be greater than 0",
                                               "editor: refused: halfHeight: expected a number"}));
}

// A nested template's fields become overrides when changed, and go again when handed back to the
// template; a change its reader refuses (no skill left) is never written.
TEST_F(LevelEditorPanelTest, AnEnemysFieldsBecomeOverridesAndGoBackToTheTemplate) {
  Script s;
  s.Key("Tab").Key("F2");  // Enemy1, a brawler
  // Its template's fields in its order: bodyType, freezeRotation, gravityScale, mass, damage, maxHealth.
  s.Keys("DownArrow", 5).Key("RightArrow").Shifted("RightArrow");  // maxHealth 10 -> 21
  s.Key("UpArrow").Key("RightArrow").Key("Backspace");              // damage changed, then handed back
  s.Type("3");                                                     // damage typed: 3
  s.Ctrl("S");
  ASSERT_EQ(Edit("Level_3", s.Text()), 0);
  Json expected = Parsed(Shipped("Level_3"));
  Child(expected, "Enemy1")["overrides"] = Json::parse(R"({"components": {"CharacterState": {"maxHealth": 21, "damage": 3}}})");
  EXPECT_EQ(Parsed(Read("Level_3")), expected);

  // The skills: ComboDam2, ComboDa1 and DapCao switched off one by one; the last is refused.
  Script skills;
  skills.Key("Tab").Key("F2");
  // The rows keep their places as fields become overrides.
  for (int i = 0; i < 13; ++i) skills.Key("DownArrow");  // skills: ComboDam2
  skills.Key("Enter").Key("DownArrow").Key("Enter").Key("DownArrow").Key("DownArrow").Key("Enter");
  skills.Key("DownArrow").Key("RightArrow");  // ControllerEnemy.color: the next tint
  skills.Ctrl("S");
  ASSERT_EQ(Edit("Level_3", skills.Text()), 0);
  Json level = Parsed(Read("Level_3"));
  const Json& enemy = Child(level, "Enemy1");
  EXPECT_EQ(enemy["overrides"]["components"]["AIAttack"]["skills"], Json::parse(R"(["DapCao"])"));
  EXPECT_EQ(enemy["overrides"]["components"]["ControllerEnemy"]["color"], "#c62828");
}

// A level whose own name and a component's type are numbers opens, its panel steps what it can, the
// backdrop key finds no set to change, nothing throws, and a save keeps every value as the file had it.
TEST_F(LevelEditorPanelTest, AHostileLevelsPanelNeverEndsTheEditor) {
  const std::string text =
      R"({"name": 5, "children": [{"name": "LevelData", "components": [{"type": "LevelDataBase", "duration": 9}]},)"
      R"( {"name": "Box", "position": [0, 0], "components": [{"type": 3, "background": 4}]}]})";
  std::ofstream(Level("Hostile")) << text;
  Script s;
  s.Key("F2").Key("RightArrow").Key("Escape").Key("Tab").Key("F2").Key("RightArrow").Key("Escape").Key("B").Ctrl("S");
  std::vector<std::string> thrown;
  const int listener = engine::Log::AddListener([&thrown](engine::LogType type, const std::string& line) {
    if (type == engine::LogType::Exception) thrown.push_back(line);
  });
  const int status = Edit("Hostile", s.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(thrown.empty()) << thrown.front();
  Json expected = Parsed(text);
  expected["children"][0]["components"][0]["duration"] = 10;
  EXPECT_EQ(Parsed(Read("Hostile")), expected);
}

// The mouse alone: a crate's coin range typed upside down is refused with the reader's words, a wheel
// notch steps it, a click on a switch toggles it (and Ctrl+Z takes that back), and a value being typed
// is dropped by a click elsewhere.
TEST_F(LevelEditorPanelTest, ACratesCoinRangeByMouse) {
  std::vector<std::string> refused;
  const int listener = engine::Log::AddListener([&refused](engine::LogType, const std::string& line) {
    if (line.find("refused: ") != std::string::npos) refused.push_back(line);
  });
  // The field rows start 276 reference units down the panel, 22 apart; values sit at its right edge.
  auto row = [](int i) { return 276 + 22 * i + 11; };
  constexpr int kValue = 1220;
  Script s;
  s.Keys("Tab", 18);  // Crate1: isTrigger, color, coinDrop min, coinDrop max, hp, spriteDestroyed
  s.Click(kValue, row(3)).Click(kValue, row(3)).Line("type 2").Key("Enter");  // max 2 under min 3
  s.Line("pointer move " + std::to_string(kValue) + " " + std::to_string(row(3))).Key("WheelUp");  // max 7
  s.Click(kValue, row(0)).Ctrl("Z");
  s.Click(kValue, row(4)).Click(kValue, row(4)).Line("type 9").Click(5, 5);  // hp typed, then clicked away
  s.Ctrl("S");
  const int status = Edit("Level_3", s.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  Json expected = Parsed(Shipped("Level_3"));
  Child(expected, "Crate1")["overrides"] = Json::parse(R"({"components": {"ItemsDestroy": {"coinDrop": [3, 7]}}})");
  EXPECT_EQ(Parsed(Read("Level_3")), expected);
  EXPECT_EQ(refused,
            (std::vector<std::string>{"editor: refused: ItemsDestroy.coinDrop: expected [min, max] with 0 <= min <= max"}));
}

}  // namespace
