#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/core/ServiceLocator.h"
#include "game/editor/LevelDocument.h"
#include "tests/app/AppGlobalsGuard.h"
#include "tests/support/LevelScratchContent.h"
#include "tests/support/ScratchPath.h"
#include "vell/core/PluginManager.h"

namespace {

namespace fs = std::filesystem;
using Grimwick::Editor::LevelDocument;

// `--edit NAME` run headless in-process from an input script, over the shipped content with a Level
// folder of its own that the editor may write.
class LevelEditorTest : public ::testing::Test {
 protected:
  fs::path Level(const std::string& name) const { return dir / "content" / "Level" / (name + ".json"); }
  std::string Read(const std::string& name) const { return engine::Files::ReadAll(Level(name).string()); }

  // Runs the editor on `name` through `script` (its lines; "quit" is added a little after the last).
  int Edit(const std::string& name, const std::string& script) {
    const fs::path file = dir / "edit.script";
    std::ofstream(file) << script;
    const std::vector<std::string> args = {"--headless", "--edit", name, "--data-dir", (dir / "data").string(),
                                           "--analytics", (dir / "events.jsonl").string(), "--input-script",
                                           file.string()};
    return Grimwick::GameApp::Run(args, (dir / "content").string());
  }

  // Every file of the data folder with its content.
  std::string DataFolder() const {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data")) {
      if (entry.is_regular_file()) all += entry.path().string() + "\n" + engine::Files::ReadAll(entry.path().string());
    }
    return all;
  }

  testsupport::LevelScratchContent scratch{"grimwick-level-editor"};
  const fs::path& dir = scratch.dir;
  apptest::AppGlobalsGuard saved;
};

// Lines of a script, each event a frame or two after the last.
class Script {
 public:
  Script& Key(const char* key) {
    return Line(std::string("press ") + key).Line(std::string("release ") + key);
  }
  Script& Ctrl(const char* key) {
    return Line("press LeftControl").Key(key).Line("release LeftControl");
  }
  Script& Drag(int x0, int y0, int x1, int y1) {
    return Line("pointer down " + Xy(x0, y0)).Line("pointer move " + Xy((x0 + x1) / 2, (y0 + y1) / 2))
        .Line("pointer move " + Xy(x1, y1)).Line("pointer up " + Xy(x1, y1));
  }
  Script& Line(const std::string& line) {
    _time += 0.04;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f ", _time);
    _text += at + line + "\n";
    return *this;
  }
  std::string Text() {
    Line("quit");
    return _text;
  }

 private:
  static std::string Xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  double _time = 0.1;
  std::string _text;
};

// The view opens centred on (0, 2) at 60 pixels a unit on a 1280 x 720 screen: world (x, y) is at
// screen (640 + 60 x, 360 - 60 (y - 2)); a placed object stands on the snapped centre.
constexpr int kCentreX = 640;
constexpr int kAbovePlaced = 330;  // half a unit above the placed object's feet
int ScreenX(float x) { return kCentreX + static_cast<int>(60 * x); }
int ScreenY(float y) { return 360 - static_cast<int>(60 * (y - 2)); }

// From an empty level to one that passes the content check, by keys, drags and a palette click; the
// saved file opens again to the same tree and saves back unchanged.
TEST_F(LevelEditorTest, BuildsALevelFromEmptyThatSavesReloadsAndPassesTheContentCheck) {
  Script s;
  s.Key("Alpha1").Key("Enter").Drag(kCentreX, ScreenY(1.5f), kCentreX, ScreenY(-0.5f));    // floor, top at 0
  s.Key("Alpha3").Key("Enter").Drag(kCentreX, kAbovePlaced, ScreenX(-5), ScreenY(0.5f));  // player at -5
  s.Key("Alpha5").Key("Enter").Drag(kCentreX, kAbovePlaced, ScreenX(1), ScreenY(0.5f));    // brawler at 1
  s.Ctrl("D").Ctrl("RightArrow");                                                           // its copy at 2.5
  s.Key("Alpha8").Key("Enter").Drag(kCentreX, kAbovePlaced, ScreenX(-3), ScreenY(0.5f));   // crate at -3
  s.Key("P").Key("P").Key("P").Key("Enter");                                               // door pair
  s.Drag(kCentreX, kAbovePlaced, ScreenX(-1), ScreenY(0.5f));                              // its first at -1
  s.Drag(ScreenX(4), kAbovePlaced, ScreenX(4), ScreenY(0.5f));                             // its exit at 4
  s.Line("pointer down 1200 216").Line("pointer up 1200 216");                             // "End gate" row
  s.Drag(kCentreX, ScreenY(3), ScreenX(5), ScreenY(1));                                    // the gate at 5
  s.Key("B");                                                                               // dusk
  s.Ctrl("S");
  s.Drag(ScreenX(-3), kAbovePlaced + 120, ScreenX(1), kAbovePlaced + 120);  // the crate onto the brawler
  s.Ctrl("S").Ctrl("Z").Ctrl("S");
  std::vector<std::string> lines;
  const int listener = engine::Log::AddListener([&lines](engine::LogType, const std::string& line) {
    if (line.rfind("editor: ", 0) == 0) lines.push_back(line);
  });
  const int status = Edit("EditorMade", s.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  // Each save is checked; the finding names the object, and goes with the edit that caused it.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "editor: saved EditorMade.json",
                       "editor: saved EditorMade.json",
                       "editor: EditorMade.json: EditorMade/Crate1: spawns overlapping EditorMade/Enemy1",
                       "editor: saved EditorMade.json"}));

  const std::string saved = Read("EditorMade");
  const LevelDocument document = LevelDocument::Parse(saved, "EditorMade.json");
  ASSERT_TRUE(document.Savable());
  EXPECT_TRUE(document.Problems().empty());
  struct Expected {
    const char* name;
    const char* templ;
    float x, y;
  };
  const Expected expected[] = {{"Floor1", "", 0, -0.5f},
                               {"Enemy1", "Prefab/Characters/EnemyBrawler", 1, 0},
                               {"Enemy2", "Prefab/Characters/EnemyBrawler", 2.5f, 0},
                               {"Crate1", "Prefab/Level/Crate", -3, 0},
                               {"Door1", "Prefab/Level/Door", -1, 0},
                               {"Door2", "Prefab/Level/Door", 4, 0},
                               {"EndGate", "", 5, 1.5f},
                               {"Player", "Prefab/Characters/Player", -5, 0}};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < document.Count(); ++i) names.push_back(document.Object(i).value("name", ""));
  EXPECT_EQ(names, (std::vector<std::string>{"LevelData", "Camera", "Sky", "FarCity", "NearCity", "Floor1", "Enemy1",
                                             "Enemy2", "Crate1", "Door1", "Door2", "EndGate", "Player", "Controls"}));
  for (const Expected& e : expected) {
    const std::size_t i = document.Find(e.name);
    ASSERT_LT(i, document.Count()) << e.name;
    EXPECT_EQ(document.Object(i).value("template", ""), e.templ) << e.name;
    EXPECT_FLOAT_EQ(document.Position(i).x, e.x) << e.name;
    EXPECT_FLOAT_EQ(document.Position(i).y, e.y) << e.name;
  }
  EXPECT_EQ(document.Object(document.Find("Sky"))["components"][0]["picture"], "Backdrop/Sky_dusk");
  EXPECT_EQ(document.Object(document.Find("NearCity"))["components"][0]["baseColor"], "#9d7a93");
  EXPECT_EQ(document.Object(document.Find("Camera"))["components"][0]["background"], "#f3a35f");
  EXPECT_EQ(document.Object(document.Find("Door1"))["overrides"]["components"]["Door"]["exitDoor"]["ref"], "../Door2");
  EXPECT_EQ(document.Object(document.Find("Door2"))["overrides"]["components"]["Door"]["exitDoor"]["ref"], "../Door1");

  // The content check, as a designer runs it, finds nothing in the new level.
  const fs::path checker = fs::read_symlink("/proc/self/exe").parent_path() / "contentcheck";
  ASSERT_TRUE(fs::exists(checker));
  const std::string command = checker.string() + " " + (dir / "content").string() + " > " + (dir / "check.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << engine::Files::ReadAll((dir / "check.txt").string());

  ASSERT_EQ(Edit("EditorMade", Script().Ctrl("S").Text()), 0);
  EXPECT_EQ(Read("EditorMade"), saved);
}

// Fifty edits of a shipped level undone return it byte for byte; redone, they give the same end file.
TEST_F(LevelEditorTest, FiftyEditsUndoneAndRedone) {
  const std::string original = Read("Level_2");
  Script edits;
  edits.Key("Tab");  // the first object one can move
  for (int i = 0; i < 50; ++i) {
    if (i % 10 == 9) {
      edits.Ctrl("D");
    } else if (i % 10 == 4) {
      edits.Key("Backspace").Key("Tab");  // deletes the selection and selects the next
    } else {
      edits.Ctrl(i % 3 == 0 ? "UpArrow" : "RightArrow");
    }
    if (i == 20) edits.Drag(5, 5, 5, 5);  // a click on the sky selects nothing and moves nothing
    if (i == 20) edits.Key("Tab");
  }
  Script end = edits;
  ASSERT_EQ(Edit("Level_2", end.Ctrl("S").Text()), 0);
  const std::string edited = Read("Level_2");
  ASSERT_NE(edited, original);

  Script undone = edits;
  for (int i = 0; i < 50; ++i) undone.Ctrl("Z");
  undone.Ctrl("Z");  // one more than there is changes nothing
  fs::copy_file(fs::path(GRIMWICK_CONTENT_DIR) / "Level" / "Level_2.json", Level("Level_2"),
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(Edit("Level_2", undone.Ctrl("S").Text()), 0);
  EXPECT_EQ(Read("Level_2"), original);

  Script redone = edits;
  for (int i = 0; i < 50; ++i) redone.Ctrl("Z");
  for (int i = 0; i < 51; ++i) redone.Ctrl("Y");
  ASSERT_EQ(Edit("Level_2", redone.Ctrl("S").Text()), 0);
  EXPECT_EQ(Read("Level_2"), edited);
}

// A hostile level opens (the run ends normally), and a save never writes over what it could not read
// whole; one with an unknown template is kept as it is and can still be saved.
TEST_F(LevelEditorTest, AHostileLevelOpensAndIsNeverOverwrittenWhenObjectsWouldBeLost) {
  struct Case {
    std::string text;
    bool written;
  };
  std::string many = "{\"name\": \"Big\", \"children\": [";
  for (int i = 0; i < 10000; ++i) {
    many += (i ? ", " : "") + std::string("{\"name\": \"Box") + std::to_string(i) + "\", \"position\": [" +
            std::to_string(i % 100) + ", " + std::to_string(i / 100) + "]}";
  }
  many += "]}";
  const std::vector<Case> cases = {
      {"{\"children\": [", false},
      {"{\"children\": [{\"name\": 3, \"position\": \"far\"}]}", false},
      {"{\"children\": [{\"x\": " + std::string(400, '[') + std::string(400, ']') + "}]}", false},
      {"{\"name\": \"Odd\", \"children\": [{\"template\": \"Prefab/Nowhere\", \"name\": \"Ghost\", \"position\": [1, 0]}]}",
       true},
      {many, true},
  };
  for (const Case& c : cases) {
    std::ofstream(Level("Hostile")) << c.text;
    // Selecting the first object and saving: refused, or written without losing or changing anything.
    ASSERT_EQ(Edit("Hostile", Script().Key("Tab").Ctrl("S").Text()), 0) << c.text.substr(0, 80);
    const std::string after = Read("Hostile");
    if (!c.written) {
      EXPECT_EQ(after, c.text) << c.text.substr(0, 80);
    } else {
      const LevelDocument reread = LevelDocument::Parse(after, "Hostile.json");
      EXPECT_EQ(reread.Root(), LevelDocument::Parse(c.text, "Hostile.json").Root()) << c.text.substr(0, 80);
    }
  }
}

// F5 plays the level from a fresh build; Escape comes back to editing. Nothing of the play reaches the
// level file or the player's saved data.
TEST_F(LevelEditorTest, APlayTestLeavesTheLevelAndTheSavedDataAsTheyWere) {
  ASSERT_EQ(Edit("Level_1", Script().Ctrl("S").Text()), 0);
  const std::string data = DataFolder();

  std::vector<std::string> lines;
  const int listener = engine::Log::AddListener([&lines](engine::LogType, const std::string& line) {
    if (line.rfind("editor: ", 0) == 0) lines.push_back(line);
  });
  Script play;
  play.Key("F5").Line("press RightArrow");
  for (int i = 0; i < 40; ++i) play.Line("axis Horizontal 1");
  play.Line("release RightArrow").Key("J").Key("Escape").Ctrl("S");
  const int status = Edit("Level_1", play.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  // The save after it checks a fresh build: the level's time limit, gone from the played copy, is found.
  EXPECT_EQ(lines, (std::vector<std::string>{"editor: play-test started", "editor: play-test ended",
                                             "editor: saved Level_1.json"}));
  EXPECT_EQ(Read("Level_1"), engine::Files::ReadAll(std::string(GRIMWICK_CONTENT_DIR) + "/Level/Level_1.json"));
  EXPECT_EQ(DataFolder(), data);
}

}  // namespace
