#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "game/core/ServiceLocator.h"
#include "tests/app/AppGlobalsGuard.h"
#include "tests/support/ScratchPath.h"
#include "vell/core/PluginManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A newcomer's whole path through the shipped game, headless and in-process: the bot presses every
// screen button the way the case says (mouse clicks on the button, or the focus moved with the arrows
// or the d-pad and pressed with Enter or A) and plays the level through the same keys a player has.
// What is checked is what the game saved and reported, as a player and the studio would see it.
class NewcomerPathTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    dir = testsupport::ScratchPath("grimwick-newcomer");
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override {
    Grimwick::ServiceLocator::Reset();
    Vell::PluginManager::Shutdown();
    fs::remove_all(dir);
  }

  // Runs the game from its first screen; the scenes it went through and what it printed are kept.
  int Play(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless",       "--autoplay",
                                     "--seed",           "3",
                                     "--data-dir",       (dir / "data").string(),
                                     "--analytics",      (dir / "events.jsonl").string(),
                                     "--autoplay-input", GetParam(),
                                     "--record",         (dir / "pressed.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const int listener = engine::Log::AddListener([this](engine::LogType, const std::string& line) {
      if (line.rfind("scene \"", 0) == 0) scenes.push_back(line.substr(7, line.find('"', 7) - 7));
    });
    ::testing::internal::CaptureStdout();
    const int status = Grimwick::GameApp::Run(args, GRIMWICK_CONTENT_DIR);
    printed = ::testing::internal::GetCapturedStdout();
    engine::Log::RemoveListener(listener);
    return status;
  }

  // A saved preference's value.
  json Saved(const std::string& key) const {
    std::ifstream in(dir / "data" / "prefs.json");
    return json::parse(in)["entries"][key]["value"];
  }
  std::vector<json> Events(const std::string& name) const {
    std::vector<json> found;
    std::ifstream in(dir / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
      json event = json::parse(line);
      if (event["event"] == name) found.push_back(event);
    }
    return found;
  }
  static json Param(const json& event, const std::string& name) {
    for (const json& p : event["params"]) {
      if (p["name"] == name) return p.contains("int") ? p["int"] : p.contains("text") ? p["text"] : p["double"];
    }
    return nullptr;
  }
  bool Clicked(const std::string& screen, const std::string& button) const {
    for (const json& e : Events("track_click")) {
      if (Param(e, "category") == screen && Param(e, "button_name") == button) return true;
    }
    return false;
  }
  // What was pressed on the screens went in the way the case says, and in no other way.
  void ExpectPressedOnlyTheCasesWay() const {
    std::ifstream in(dir / "pressed.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string pressed = text.str();
    const std::string way = GetParam();
    const bool clicks = pressed.find(" pointer down ") != std::string::npos;
    const bool enter = pressed.find(" press Enter\n") != std::string::npos;
    const bool padA = pressed.find(" press GamepadA\n") != std::string::npos;
    EXPECT_EQ(clicks, way == "mouse") << pressed;
    EXPECT_EQ(enter, way == "keyboard") << pressed;
    EXPECT_EQ(padA, way == "gamepad") << pressed;
  }
  // The coins the bot picked up in the level, from its summary line.
  int CoinsPickedUp() const {
    const std::size_t at = printed.find(", coins ");
    return at == std::string::npos ? -1 : std::stoi(printed.substr(at + 8));
  }

  fs::path dir;
  std::vector<std::string> scenes;
  std::string printed;
  apptest::AppGlobalsGuard saved;
};

constexpr int kNewcomerCoins = 3000;

TEST_P(NewcomerPathTest, FromHomeThroughLevelOneToVictoryIsPaidAndGoesBackHomeToLevelTwo) {
  ASSERT_EQ(Play({"--autoplay-levels", "1"}), 0) << printed;
  EXPECT_NE(printed.find("Level_1: won"), std::string::npos) << printed;
  EXPECT_NE(printed.find("campaign: 1 level won, back home\n"), std::string::npos) << printed;
  EXPECT_EQ(scenes, (std::vector<std::string>{"Init", "Loading", "Home", "Loading", "GamePlay", "Loading", "Home"}));

  // The next button pays the coins picked up plus 100, saved at once, and the next level is level 2.
  const int pickedUp = CoinsPickedUp();
  ASSERT_GE(pickedUp, 0) << printed;
  EXPECT_EQ(Saved("coin"), kNewcomerCoins + pickedUp + 100);
  EXPECT_EQ(Saved("currentLevel"), 2);
  bool paid = false;
  for (const json& e : Events("track_soft_curency")) {
    if (Param(e, "category") == "dialog_victory" && Param(e, "source_type") == "source_coins") {
      EXPECT_EQ(Param(e, "value"), pickedUp + 100);
      EXPECT_EQ(Param(e, "reason"), "complete_level");
      paid = true;
    }
  }
  EXPECT_TRUE(paid) << "the victory's coins are reported as a source";
  EXPECT_TRUE(Clicked("dialog_victory", "button_next_level"));
  EXPECT_EQ(Events("track_play").size(), 2u) << "the level's start and its win";
  ExpectPressedOnlyTheCasesWay();
}

TEST_P(NewcomerPathTest, FromHomeThroughADefeatTheRevivesRunOutIntoTheGameOverAndHome) {
  ASSERT_EQ(Play({"--autoplay-defeat"}), 0) << printed;
  EXPECT_NE(printed.find("Level_1: not won"), std::string::npos) << printed;
  EXPECT_NE(printed.find("campaign: lost Level_1, game over, back home\n"), std::string::npos) << printed;
  EXPECT_EQ(scenes, (std::vector<std::string>{"Init", "Loading", "Home", "Loading", "GamePlay", "Loading", "Home"}));

  // Nothing paid, nothing spent on a revive, and level 1 is still the one to play.
  EXPECT_EQ(Saved("coin"), kNewcomerCoins);
  EXPECT_EQ(Saved("currentLevel"), 1);
  std::vector<std::string> results;
  for (const json& e : Events("track_play")) results.push_back(Param(e, "level_result"));
  EXPECT_EQ(results, (std::vector<std::string>{"level_start", "level_fail"})) << "no revive, and the game over";
  EXPECT_TRUE(Clicked("dialog_gameover", "button_home"));
  EXPECT_FALSE(Clicked("dialog_defeat", "button_revive_by_coin"));
  ExpectPressedOnlyTheCasesWay();
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfPressing, NewcomerPathTest, ::testing::Values("mouse", "keyboard", "gamepad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
