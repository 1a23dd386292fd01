#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/bot/ButtonPresser.h"

namespace Grimwick {

// What the command line asked for, already checked.
struct CommandLineOptions {
  bool headless = false;
  std::int64_t frames = -1;  // -1: until the game or the player quits
  std::string contentDir;    // an existing folder
  std::string dataDir;       // empty: the platform's default data folder
  std::string inputScript;   // empty: none
  std::string screenshot;    // empty: none (windowed runs only)
  static constexpr int kMinWindow = 200;
  static constexpr int kMaxWindow = 16384;
  int windowWidth = 0;  // 0: the size the window was left at last time (else 1280 x 720)
  int windowHeight = 0;
  bool fullscreen = false;
  std::string trace;                  // empty: no trace of the native host's messages
  bool offline = false;               // the native host answers connection tests as offline
  bool adsTestSuite = false;          // open the ads test suite (the window's F2 does too)
  bool adsDebug = false;              // write the mediation's state to the log once a second
  std::string adsSandbox;             // empty: the sandbox ad networks' defaults (every ad fills)
  std::string record;                 // empty: nothing recorded; otherwise the input script to write
  std::optional<std::uint32_t> seed;  // empty: the random source's own default
  std::string level;                  // empty: the game's own scene flow; otherwise "Level/<level>"
  std::int32_t levelNumber = 0;       // > 0: `level` is "Level_<levelNumber>", played through the gameplay scene
  bool autoplay = false;              // the bot plays (headless): --level Level_N, or from Home on
  std::int32_t autoplayLevels = 0;    // from Home: levels to win before stopping; 0: every level
  bool autoplayDefeat = false;        // from Home: the bot loses the first level and goes back Home
  Bot::ButtonPresser::Way autoplayInput = Bot::ButtonPresser::Way::Mouse;  // how the bot presses buttons
  bool autoplayInputSet = false;                                           // --autoplay-input was given
  std::string edit;                                                        // empty: play; otherwise the level to edit ("Level/<edit>")
  std::string levelFile;                                                   // empty: none; otherwise a level template file played as level 1
  bool autoplayDeriveRoute = false;                                        // the bot ignores the level's own route and works one out
  std::string analytics;                                                   // empty: analytics.jsonl in the data folder
};

}  // namespace Grimwick
