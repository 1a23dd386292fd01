#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/core/ServiceLocator.h"
#include "game/editor/BotCheck.h"
#include "game/editor/LevelDocument.h"
#include "tests/app/AppGlobalsGuard.h"
#include "tests/support/EditorScript.h"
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
    const int status = Grimwick::GameApp::Run(args, (dir / "content").string());
    // Each run starts the game's services as the editor does; the next starts its own.
    Grimwick::ServiceLocator::Reset();
    Vell::PluginManager::Shutdown();
    return status;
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
using Script = testsupport::EditorScript;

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
  EXPECT_EQ(names, (std::vector<std::string>{"LevelData", "DerivedRoute", "Camera", "Sky", "FarCity", "NearCity",
                                             "Floor1", "Enemy1", "Enemy2", "Crate1", "Door1", "Door2", "EndGate",
                                             "Player", "Controls"}));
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

  // The route worked out at the save: past both brawlers to the gate on the one floor.
  const auto& route = document.Object(document.Find("DerivedRoute"))["components"][0];
  EXPECT_EQ(route["steps"], LevelDocument::Json::parse(R"(["x 1", "x 2.5", "wait", "gate"])"));

  // The check F6 starts, on the saved file: the bot wins it on every seed.
  Grimwick::Editor::BotCheck check;
  Grimwick::Editor::BotCheck::gameProgram = std::string(GRIMWICK_BINARY_DIR) + "/grimwick";
  ASSERT_TRUE(check.Start("EditorMade", saved, Grimwick::Editor::BotCheck::OwnProgram(), GRIMWICK_CONTENT_DIR))
      << check.Problem();
  Grimwick::Editor::BotCheck::gameProgram.clear();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!check.Finished() && std::chrono::steady_clock::now() < until) {
    check.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(check.Finished());
  for (const auto& run : check.Runs()) {
    EXPECT_EQ(run.state, Grimwick::Editor::BotCheck::Run::State::Won) << "seed " << run.seed << ": " << run.reason;
  }
  EXPECT_EQ(check.Report(document).rfind("bot: 10/10 won, ", 0), 0u) << check.Report(document);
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

// F5 plays the level through the gameplay scene, HUD and all; Escape comes back to editing with the
// selection and the history as they were. Nothing of the play reaches the level file or the player's
// saved data.
TEST_F(LevelEditorTest, APlayTestLeavesTheLevelAndTheSavedDataAsTheyWere) {
  ASSERT_EQ(Edit("Level_1", Script().Ctrl("S").Text()), 0);
  const std::string data = DataFolder();

  std::vector<std::string> lines;
  const int listener = engine::Log::AddListener([&lines](engine::LogType, const std::string& line) {
    if (line.rfind("editor: ", 0) == 0 || line == "scene \"GamePlay\" loaded") lines.push_back(line);
  });
  Script play;
  play.Key("Tab").Ctrl("RightArrow").Key("F5").Line("press RightArrow");
  for (int i = 0; i < 40; ++i) play.Line("axis Horizontal 1");
  play.Line("release RightArrow").Key("J").Key("Escape");
  // Back in the editor: the object selected before is still selected, and the history still undoes.
  play.Ctrl("Z").Ctrl("S");
  const int status = Edit("Level_1", play.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"editor: play-test of Level_1 started", "scene \"GamePlay\" loaded",
                                             "editor: play-test ended", "editor: saved Level_1.json"}));
  EXPECT_EQ(Read("Level_1"), engine::Files::ReadAll(std::string(GRIMWICK_CONTENT_DIR) + "/Level/Level_1.json"));
  EXPECT_EQ(DataFolder(), data);
}

// A play-test won at the gate: the victory popup's claim saves coins and the next level in play, and
// its "next" goes on to the loading screen. Here the claim is kept from the disk, the analytics of
// the play are dropped, and the next screen is the editor again, with the selection kept: a delete
// after it removes the object selected before the play.
TEST_F(LevelEditorTest, APlayTestWonAtTheGateEndsBackInTheEditorAndSavesNothing) {
  const char* tiny = R"({"name": "Tiny", "components": [{"type": "FightLayers"}], "children": [
 {"name": "LevelData", "components": [{"type": "LevelDataBase", "duration": 60}]},
 {"name": "Camera", "position": [0, 0.6], "components": [{"type": "Camera2D", "halfHeight": 4.8},
  {"type": "CameraRig2D", "smoothing": 6, "offset": [0, 0.6]}, {"type": "CameraBehavior"}]},
 {"name": "Ground", "tag": "land", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
 {"name": "Crate1", "template": "Prefab/Level/Crate", "position": [-6, 0]},
 {"name": "EndGate", "position": [2, 1.5], "components": [{"type": "BoxCollider2D", "size": [1, 3]}, {"type": "EndGate"}]},
 {"template": "Prefab/Characters/Player", "name": "Player", "position": [0, 0]},
 {"name": "Controls", "components": [{"type": "PlayerInput", "player": {"ref": "Player", "component": "ControllerPlayer"}}]}
]}
)";
  std::ofstream(Level("Tiny")) << tiny;
  // A player who has won the first level: coins and the next level in the saved data.
  ::testing::internal::CaptureStdout();
  const int won = Grimwick::GameApp::Run({"--headless", "--autoplay", "--level", "Level_1", "--seed", "1", "--data-dir",
                                          (dir / "data").string(), "--analytics", (dir / "events.jsonl").string()},
                                         (dir / "content").string());
  ::testing::internal::GetCapturedStdout();
  Grimwick::ServiceLocator::Reset();
  Vell::PluginManager::Shutdown();
  ASSERT_EQ(won, 0);
  ASSERT_TRUE(fs::exists(dir / "data" / "prefs.json"));
  ASSERT_EQ(Edit("Tiny", Script().Ctrl("S").Text()), 0);
  const std::string data = DataFolder();
  auto eventsNow = [this] {
    return fs::exists(dir / "events.jsonl") ? engine::Files::ReadAll((dir / "events.jsonl").string()) : std::string();
  };
  const std::string events = eventsNow();
  const std::string level = Read("Tiny");

  std::vector<std::string> lines;
  const int listener = engine::Log::AddListener([&lines](engine::LogType, const std::string& line) {
    if (line.rfind("editor: ", 0) == 0) lines.push_back(line);
  });
  Script play;
  play.Key("Tab").Key("F5").Line("press RightArrow");
  for (int i = 0; i < 60; ++i) play.Line("axis Horizontal 1");
  play.Line("release RightArrow");
  for (int i = 0; i < 20; ++i) play.Line("tap BtnClaim");
  play.Key("Backspace").Ctrl("S");
  const int status = Edit("Tiny", play.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"editor: play-test of Tiny started",
                                             "editor: play-test ended (the game went on to Loading)",
                                             // with its ground gone the level has no way for the bot to write down
                                             "editor: bot route: Player: stands on no floor",
                                             "editor: bot route: EndGate: stands on no floor",
                                             "editor: saved Tiny.json"}));
  EXPECT_EQ(DataFolder(), data);
  EXPECT_EQ(eventsNow(), events);
  // Tab selected the first placeable object, the ground; the delete after the play took it.
  const LevelDocument before = LevelDocument::Parse(level, "Tiny.json");
  const LevelDocument after = LevelDocument::Parse(Read("Tiny"), "Tiny.json");
  EXPECT_LT(before.Find("Ground"), before.Count());
  EXPECT_EQ(after.Find("Ground"), after.Count());
  EXPECT_EQ(after.Count() + 1, before.Count());
}

// The pause popup's way home ends the play-test in the editor, as the end of the level does, and the
// interstitial the game shows on that way does not cover the editor.
TEST_F(LevelEditorTest, ThePausePopupsHomeEndsThePlayTest) {
  std::vector<std::string> lines;
  const int listener = engine::Log::AddListener([&lines](engine::LogType, const std::string& line) {
    if (line.rfind("editor: ", 0) == 0 || line.find("shows interstitial") != std::string::npos) lines.push_back(line);
  });
  Script play;
  play.Key("F5");
  for (int i = 0; i < 100; ++i) play.Line("axis Horizontal 0");  // the interstitial has loaded by then
  play.Line("tap BtnPause");
  for (int i = 0; i < 10; ++i) play.Line("tap BtnMainMenu");
  for (int i = 0; i < 100; ++i) play.Line("axis Horizontal 0");
  const int status = Edit("Level_2", play.Text());
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"editor: play-test of Level_2 started",
                                             "editor: play-test ended (the game went on to Loading)"}));
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json"));
}

// F6 starts the check in the background; quitting the editor while it runs stops its children and
// leaves nothing behind.
TEST_F(LevelEditorTest, ABotCheckStillRunningAtQuitLeavesNothingBehind) {
  const fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  const char* was = std::getenv("TMPDIR");
  const std::string saved = was ? was : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  // A stand-in for the game that never answers: the check is still running when the editor quits.
  const fs::path slow = dir / "slow.sh";
  std::ofstream(slow) << "#!/bin/sh\nexec sleep 60\n";
  fs::permissions(slow, fs::perms::owner_all);
  Grimwick::Editor::BotCheck::gameProgram = slow.string();
  std::vector<std::string> lines;
  const int listener = engine::Log::AddListener([&lines](engine::LogType, const std::string& line) {
    if (line.rfind("editor: ", 0) == 0) lines.push_back(line);
  });
  const auto start = std::chrono::steady_clock::now();
  const int status = Edit("Level_1", Script().Key("F6").Text());
  engine::Log::RemoveListener(listener);
  Grimwick::Editor::BotCheck::gameProgram.clear();
  if (was) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_EQ(status, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"editor: bot check of Level_1 started"}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "the children were waited on";
  EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
