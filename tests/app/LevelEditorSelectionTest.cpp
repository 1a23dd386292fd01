#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// A small level on screen when it opens: the view centres four units right of and two above the player,
// at 60 pixels a unit on 1280 x 720, so world (x, y) is screen (640 + 60 x, 360 - 60 (y - 2)).
int X(float x) { return 640 + static_cast<int>(60 * x); }
int Y(float y) { return 360 - static_cast<int>(60 * (y - 2)); }

std::string Level(const std::string& name) {
  auto character = [](const char* templ, const char* object, float x, bool left) {
    std::ostringstream out;
    out << "{\"template\": \"Prefab/" << templ << "\", \"name\": \"" << object << "\", \"position\": [" << x << ", 0]"
        << (left ? ", \"scale\": [-1, 1]" : "") << "}";
    return out.str();
  };
  auto door = [](const char* object, float x, const char* exit) {
    return std::string("{\"template\": \"Prefab/Level/Door\", \"name\": \"") + object + "\", \"position\": [" +
           std::to_string(static_cast<int>(x)) + ", 1], \"overrides\": {\"components\": {\"Door\": {\"exitDoor\": "
           "{\"ref\": \"../" + exit + "\"}}}}}";
  };
  const std::string floor =
      "{\"name\": \"Floor1\", \"tag\": \"land\", \"position\": [0, -0.5], \"components\": [{\"type\": "
      "\"BoxCollider2D\", \"size\": [12, 1]}, {\"type\": \"BoxSprite\", \"size\": [12, 1], \"color\": \"#546e7a\", "
      "\"sortingLayer\": \"Background\", \"sortingOrder\": 0}]}";
  const std::string controls =
      "{\"name\": \"Controls\", \"components\": [{\"type\": \"PlayerInput\", \"player\": {\"ref\": \"Player\", "
      "\"component\": \"ControllerPlayer\"}}]}";
  const LevelDocument document = LevelDocument::Parse(
      "{\"name\": \"" + name + "\", \"children\": [" + floor + ", " +
          character("Characters/EnemyBrawler", "Enemy1", 1, true) + ", " +
          character("Characters/EnemyBrawler", "Enemy2", 2.5f, true) + ", " +
          character("Characters/EnemyKicker", "Enemy3", 4, true) + ", " + character("Level/Crate", "Crate1", -2, false) +
          ", " + door("Door1", -8, "Door2") + ", " + door("Door2", 8, "Door1") + ", " +
          character("Characters/Player", "Player", -4, false) + ", " + controls + "]}",
      name + ".json");
  return document.Serialize();  // in the editor's own format, so an unedited save is the same bytes
}

using Script = testsupport::EditorScript;

class LevelEditorSelectionTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return dir / "content" / "Level" / (name + ".json"); }
  std::string Read(const std::string& name) const { return engine::Files::ReadAll(File(name).string()); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }

  // Runs the editor on `name` through `script`; the lines it logs that start with "editor: ".
  std::vector<std::string> Edit(const std::string& name, const Script& script) {
    const fs::path file = dir / "edit.script";
    std::ofstream(file) << script.Text();
    std::vector<std::string> lines;
    const int listener = engine::Log::AddListener([&lines](engine::LogType, const std::string& line) {
      if (line.rfind("editor: ", 0) == 0) lines.push_back(line.substr(8));
    });
    const std::vector<std::string> args = {"--headless", "--edit", name, "--data-dir", (dir / "data").string(),
                                           "--analytics", (dir / "events.jsonl").string(), "--input-script",
                                           file.string()};
    EXPECT_EQ(Grimwick::GameApp::Run(args, (dir / "content").string()), 0);
    engine::Log::RemoveListener(listener);
    return lines;
  }

  // Each top-level object's name and x, in file order.
  static std::vector<std::pair<std::string, float>> Listed(const std::string& text) {
    const LevelDocument document = LevelDocument::Parse(text, "read.json");
    std::vector<std::pair<std::string, float>> objects;
    for (std::size_t i = 0; i < document.Count(); ++i) {
      objects.emplace_back(document.Object(i).value("name", ""), document.Position(i).x);
    }
    return objects;
  }

  testsupport::LevelScratchContent scratch{"grimwick-editor-selection"};
  const fs::path& dir = scratch.dir;
  apptest::AppGlobalsGuard saved;
};

using Objects = std::vector<std::pair<std::string, float>>;

// A rectangle dragged on empty space selects what lies wholly inside it (the two brawlers, not the kicker
// beside them nor the floor under them); a move and a copy act on both, and each is one step to undo.
TEST_F(LevelEditorSelectionTest, ARectangleSelectsWhatItEnclosesAndEachEditOfItIsOneUndoStep) {
  const std::string original = Level("Picks");
  Script select;
  select.Drag(X(0.3f), Y(2.2f), X(3.2f), Y(-0.2f)).Ctrl("RightArrow").Ctrl("D");
  Write("Picks", original);
  Script save = select;
  Edit("Picks", save.Ctrl("S"));
  const std::string edited = Read("Picks");
  EXPECT_EQ(Listed(edited), (Objects{{"Floor1", 0}, {"Enemy1", 1.5f}, {"Enemy4", 2.5f}, {"Enemy2", 3}, {"Enemy5", 4},
                                      {"Enemy3", 4}, {"Crate1", -2}, {"Door1", -8}, {"Door2", 8}, {"Player", -4},
                                      {"Controls", 0}}));

  // The copies are the selection: deleting takes both. Three undos take back the delete, the copy and
  // the move; two redos make the copy again.
  Write("Picks", original);
  Script back = select;
  back.Key("Backspace").Ctrl("Z").Ctrl("Z").Ctrl("Z").Ctrl("S");
  Edit("Picks", back);
  EXPECT_EQ(Read("Picks"), original);
  Script again = back;
  again.Ctrl("Y").Ctrl("Y").Ctrl("S");
  Edit("Picks", again);
  EXPECT_EQ(Read("Picks"), edited);
}

// Shift adds a second rectangle to the first; dragging one of the selection moves them all by the same
// grid step. K selects every object of the clicked one's kind, Ctrl+A every object one can place.
TEST_F(LevelEditorSelectionTest, ShiftAddsDragMovesTheWholeSelectionAndKeysSelectByKindOrAll) {
  Write("Picks", Level("Picks"));
  Script drag;
  drag.Drag(X(0.3f), Y(2.2f), X(3.2f), Y(-0.2f)).ShiftDrag(X(-2.8f), Y(2.2f), X(-1.2f), Y(-0.2f));
  drag.Drag(X(1), Y(1), X(2), Y(1)).Ctrl("S");
  Edit("Picks", drag);
  EXPECT_EQ(Listed(Read("Picks")), (Objects{{"Floor1", 0}, {"Enemy1", 2}, {"Enemy2", 3.5f}, {"Enemy3", 4},
                                             {"Crate1", -1}, {"Door1", -8}, {"Door2", 8}, {"Player", -4},
                                             {"Controls", 0}}));

  Write("Picks", Level("Picks"));
  Script kind;
  kind.Click(X(1), Y(1)).Key("K").Key("Backspace").Ctrl("S");
  Edit("Picks", kind);
  EXPECT_EQ(Listed(Read("Picks")), (Objects{{"Floor1", 0}, {"Enemy3", 4}, {"Crate1", -2}, {"Door1", -8},
                                             {"Door2", 8}, {"Player", -4}, {"Controls", 0}}));

  Write("Picks", Level("Picks"));
  Script all;
  all.Ctrl("A").Key("Backspace").Ctrl("S");
  Edit("Picks", all);
  EXPECT_EQ(Listed(Read("Picks")), (Objects{{"Controls", 0}}));
}

// The check a save runs reads a copy of the level kept in step with the edits (copies made and taken
// back, objects moved): its findings are the ones the content checker finds in the saved file.
TEST_F(LevelEditorSelectionTest, TheSavesCheckFindsWhatTheContentCheckerFindsInTheSavedFile) {
  Write("Level_61", Level("Level_61"));
  Script edits;
  edits.Drag(X(0.3f), Y(2.2f), X(3.2f), Y(-0.2f)).Ctrl("D").Ctrl("D").Ctrl("Z");
  edits.Drag(X(-2), Y(1), X(4), Y(1));  // the crate onto the kicker and a copy
  std::vector<std::string> logged = Edit("Level_61", edits.Ctrl("S"));
  // The route writer's word on a level without a gate comes first; the check's findings follow the save.
  std::erase_if(logged, [](const std::string& line) { return line.rfind("bot route: ", 0) == 0; });
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged[0], "saved Level_61.json");
  std::vector<std::string> findings(logged.begin() + 1, logged.end());
  EXPECT_GE(findings.size(), 4u);  // no gate, no time limit, and the crate's two overlaps at least

  const fs::path checker = fs::read_symlink("/proc/self/exe").parent_path() / "contentcheck";
  const fs::path out = dir / "check.txt";
  const std::string command = checker.string() + " " + (dir / "content").string() + " > " + out.string() + " 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  std::vector<std::string> expected;
  std::istringstream lines(engine::Files::ReadAll(out.string()));
  const std::string prefix = File("Level_61").string() + ": ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) expected.push_back("Level_61.json: " + line.substr(prefix.size()));
  }
  EXPECT_EQ(findings, expected);
}

}  // namespace
