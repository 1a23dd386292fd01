/*
 * Lets the bot play single levels in-process and checks the exit status, the printed result and
 * the saved preferences. A test takes a shipped level as JSON, changes it, writes it into the
 * scratch content or beside it, and runs the game over that folder. Play keeps the printed text
 * and whether the gameplay scene loaded in the fixture for the checks that follow. Between two
 * runs the services and plugins are reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetCache.h"
#include "game/core/ServiceLocator.h"
#include "tests/app/AppGlobalsGuard.h"
#include "tests/support/LevelScratchContent.h"
#include "tests/support/ScratchPath.h"
#include "vell/core/PluginManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// `--autoplay --level Level_N` run in-process over a content folder of the shipped content whose Level
// folder is a copy the case may break.
class LevelAutoplayTest : public ::testing::Test {
 protected:
  // The shipped level, whatever an earlier case wrote over the copy.
  static json ShippedLevel(int n) {
    std::ifstream in(fs::path(GRIMWICK_CONTENT_DIR) / "Level" / ("Level_" + std::to_string(n) + ".json"));
    return json::parse(in);
  }
  // Replaces the scratch copy as a whole; the shipped file that ShippedLevel reads stays as it is.
  void WriteLevel(int n, const json& level) const {
    std::ofstream(dir / "content" / "Level" / ("Level_" + std::to_string(n) + ".json")) << level.dump(1);
  }
  // Returns the exit status and leaves the output in printed. gamePlayLoaded is set here but not
  // cleared, so after several calls it tells whether one of them reached the scene. The fixed seed
  // keeps the runs comparable.
  int Play(int n, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--autoplay", "--level", "Level_" + std::to_string(n), "--seed", "1",
                                     "--data-dir", (dir / "data").string(), "--analytics", (dir / "events.jsonl").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const int listener = engine::Log::AddListener([this](engine::LogType, const std::string& line) {
      if (line == "scene \"GamePlay\" loaded") gamePlayLoaded = true;
    });
    ::testing::internal::CaptureStdout();
    const int status = Grimwick::GameApp::Run(args, (dir / "content").string());
    printed = ::testing::internal::GetCapturedStdout();
    engine::Log::RemoveListener(listener);
    return status;
  }
  // Indexing a non-const json object with a missing key gives null instead of throwing, so an
  // absent entry shows up as a failed comparison in the test.
  json Saved(const std::string& key) const {
    std::ifstream in(dir / "data" / "prefs.json");
    return json::parse(in)["entries"][key]["value"];
  }

  testsupport::LevelScratchContent scratch{"grimwick-level-autoplay"};
  // Refers into scratch, so scratch must stay declared above it: members are built in the order of
  // their declaration.
  const fs::path& dir = scratch.dir;
  std::string printed;
  bool gamePlayLoaded = false;
  apptest::AppGlobalsGuard saved;
};

TEST_F(LevelAutoplayTest, ALevelThatFailsToBuildEndsTheRunWithItsErrorAndStatusThree) {
  struct Case {
    const char* what;
    void (*breakIt)(json& level);
    const char* error;
  };
  const Case cases[] = {
      {"a route step that is no number",
       [](json& level) {
         // Replaces the first step of each AutoplayRoute found in the level's direct children;
         // components of other types stay untouched.
         for (json& child : level["children"]) {
           if (!child.contains("components")) continue;
           for (json& c : child["components"]) {
             if (c["type"] == "AutoplayRoute") c["steps"][0] = "x nan";
           }
         }
       },
       "\"x nan\" is no step"},
      {"a template that includes itself",
       [](json& level) { level["children"].push_back({{"name", "Again"}, {"template", "Level/Level_1"}}); },
       "template cycle"},
  };
  for (const Case& c : cases) {
    // Starts again from the shipped level, so the fault of one case is not carried into the next.
    json level = ShippedLevel(1);
    c.breakIt(level);
    WriteLevel(1, level);
    EXPECT_EQ(Play(1), 3) << c.what << "\n" << printed;
    EXPECT_NE(printed.find("Level_1: not won"), std::string::npos) << c.what << "\n" << printed;
    EXPECT_NE(printed.find("the level did not start"), std::string::npos) << c.what << "\n" << printed;
    EXPECT_NE(printed.find(c.error), std::string::npos) << c.what << "\n" << printed;
    Grimwick::ServiceLocator::Reset();
    Vell::PluginManager::Shutdown();
    engine::AssetCache::Clear();  // the next case's level is read again
  }
}

TEST_F(LevelAutoplayTest, PlayingALaterLevelFromTheCommandLineLeavesAFreshInstallAtLevelOne) {
  // Ten seconds into the level, then the run ends (and saves) as a closed window would.
  Play(2, {"--frames", "780"});
  // Without this check the next one could pass merely because the level never loaded and nothing
  // was saved over the starting value.
  EXPECT_TRUE(gamePlayLoaded) << "the level was played";
  EXPECT_EQ(Saved("currentLevel"), 1);
}

// A level file from anywhere plays through the gameplay scene, its result also as one line a program
// reads; a broken one stops the run before anything starts.
TEST_F(LevelAutoplayTest, ALevelFilePlaysFromAnyFolderAndABrokenOneStopsTheRun) {
  json level = ShippedLevel(1);
  // No shipped level is called by a name of this form in these tests, so "Elsewhere" in the result
  // shows that this file was played.
  level["name"] = "Elsewhere";
  const fs::path file = dir / "Elsewhere.json";
  std::ofstream(file) << level.dump(1);
  const std::vector<std::string> args = {"--headless", "--autoplay", "--level-file", file.string(), "--seed", "1",
                                         "--data-dir", (dir / "data").string(), "--analytics",
                                         (dir / "events.jsonl").string()};
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(Grimwick::GameApp::Run(args, (dir / "content").string()), 0);
  printed = ::testing::internal::GetCapturedStdout();
  Grimwick::ServiceLocator::Reset();
  Vell::PluginManager::Shutdown();
  EXPECT_NE(printed.find("Elsewhere: won in "), std::string::npos) << printed;
  const std::size_t line = printed.find("\nautoplay {");
  ASSERT_NE(line, std::string::npos) << printed;
  // The match begins at the newline and "autoplay " has nine characters, so the brace is at line +
  // 10. With line at 100 and the next newline at 150, substr takes 40 characters, 110 to 149,
  // which is the JSON object alone.
  const json result = json::parse(printed.substr(line + 10, printed.find('\n', line + 1) - line - 10));
  EXPECT_EQ(result["won"], true);
  EXPECT_EQ(result["reason"], "at the gate");

  // Overwrites the same path with an array and an object left open, so the unchanged arguments now
  // lead to a file that cannot be parsed.
  std::ofstream(file) << "{\"name\": \"Elsewhere\", \"children\": [";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Grimwick::GameApp::Run(args, (dir / "content").string()), 2);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("Elsewhere.json"), std::string::npos) << error;
}

}  // namespace
