/*
 * Checks the HTML report end to end: it writes made-up analytics sinks to a scratch folder, runs
 * the report program on them, has a headless Chromium photograph the page and looks for known
 * colours in the picture. The steps hand their results on through files, so a failed step stops
 * the test there. Without a browser the test is skipped, or fails if an environment variable
 * demands one.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "tests/support/ScratchPath.h"

namespace {

namespace fs = std::filesystem;

// A folder of sinks that looks like a small studio's week: players over several sessions, each playing
// on from their last level, winning, failing, being revived, quitting, earning and spending coins and
// watching ads, in the vocabulary the game writes.
void WriteSinks(const fs::path& dir) {
  fs::create_directories(dir);
  // The constant seed gives the same players on each run with one standard library. All draws
  // share this generator, so adding or dropping one shifts everything drawn after it.
  std::mt19937 random(7);
  const auto chance = [&random](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  const char* const networks[] = {"ad_mob", "iron_source", "unity_ads", "facebook_ads"};
  for (int player = 0; player < 40; ++player) {
    std::ofstream out(dir / ("player-" + std::to_string(player) + ".jsonl"));
    double time = 1'798'000'000 + player * 5000.0;
    int level = 1;
    const int sessions = 1 + player % 5;
    for (int session = 1; session <= sessions; ++session) {
      // A day passes before each session and each event adds 5 to 50 seconds more, so times only
      // rise within a file.
      time += 86'400;
      // The params argument is ready-made JSON, objects joined by commas, and nothing here is
      // escaped. std::to_string writes the time in plain decimals, where streaming the double
      // directly would round it to six digits, as 1.798e+09.
      const auto event = [&](const std::string& name, const std::string& params) {
        time += std::uniform_real_distribution<double>(5, 50)(random);
        out << "{\"time\":" << std::to_string(time) << ",\"session\":" << session << ",\"event\":\"" << name
            << "\",\"params\":[" << params << "]}\n";
      };
      const auto text = [](const char* name, const std::string& value) {
        return std::string("{\"name\":\"") + name + "\",\"text\":\"" + value + "\"}";
      };
      const auto integer = [](const char* name, long long value) {
        return std::string("{\"name\":\"") + name + "\",\"int\":" + std::to_string(value) + "}";
      };
      const auto play = [&](const char* result) {
        event("track_play", text("category", "scene_play") + "," + integer("level", level) + "," +
                                text("level_result", result));
      };
      const auto coins = [&](const char* side, const char* type, long long value, const char* reason) {
        event("track_soft_curency", text("category", "dialog_victory") + ",{\"name\":\"id\",\"double\":1.5}," +
                                        text((std::string(side) + "_type").c_str(), type) + "," +
                                        integer("value", value) + "," + text("reason", reason));
      };
      const auto ad = [&](const char* format, const char* result) {
        event("track_ad", text("category", "dialog_victory") + "," + text("ad_format", format) + "," +
                              text("ad_result", result));
        if (std::string(result) == "ad_done" || std::string(result) == "ad_cancel") {
          event("ad_impression", text("network", networks[random() % 4]) + "," + text("format", format) + "," +
                                     text("unit", "unit-1") + "," + text("placement", "victory"));
        }
      };
      if (session == 1) coins("source", "source_coins", 3000, "FTUE");
      const int levels = 1 + static_cast<int>(random() % 4);
      // Winning level 8 ends play: later sessions of that player still draw a level count but
      // write no events.
      for (int i = 0; i < levels && level <= 8; ++i) {
        play("level_start");
        if (chance(0.1)) {
          play("level_quit");
          break;
        }
        // Trouble grows with the level, from 25% at level 1 to 60% at level 8. Half of it is a
        // paid revive, which falls through to the win below; the other half fails, and the
        // continue leaves the level unchanged, so the next attempt plays it again.
        if (chance(0.2 + level * 0.05)) {
          if (chance(0.5)) {
            coins("sink", "sink_coins", 200, "revive_by_hard_currency");
            play("level_revive");
          } else {
            play("level_fail");
            ad("interstitial", chance(0.7) ? "ad_done" : chance(0.5) ? "ad_not_loaded" : "ad_no_internet");
            continue;
          }
        }
        play("level_completed");
        if (chance(0.4)) {
          ad("rewarded", "ad_start");
          const bool watched = chance(0.8);
          ad("rewarded", watched ? "ad_done" : "ad_cancel");
          coins("source", "source_coins", 500 + 40 * level, watched ? "complete_level_x5_soft_currency_by_ads" : "complete_level");
        } else {
          coins("source", "source_coins", 100 + 40 * level, "complete_level");
        }
        if (chance(0.3)) coins("sink", "sink_coins", 300 + 100 * level, "upgrade_by_hard_currency");
        ++level;
      }
    }
  }
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Chromium() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    if (std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0) return name;
  }
  return "";
}

// The HTML report as a studio opens it: photographed by a headless Chromium at 1280x720, the funnel's
// bars must be on the first screen.
TEST(ReportScreenshotTest, ThePageShowsItsChartsInABrowser) {
  const std::string chromium = Chromium();
  if (chromium.empty()) {
    if (std::getenv("GRIMWICK_REQUIRE_CHROMIUM")) FAIL() << "chromium is not installed";
    GTEST_SKIP() << "chromium is not installed (Debian package chromium): the report page is not photographed";
  }
  const fs::path work = testsupport::ScratchPath("grimwick-report-shot");
  fs::remove_all(work);
  WriteSinks(work / "sinks");
  const fs::path page = work / "report.html";
  ASSERT_EQ(std::system((std::string(GRIMWICK_REPORT) + " --html " + Quoted(page) + " " + Quoted(work / "sinks") +
                         " >/dev/null")
                            .c_str()),
            0);

  // The picture goes to the build folder, outside the scratch folder, so it outlives the clean-up
  // at the end.
  const fs::path dir = fs::path(GRIMWICK_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  const fs::path shot = dir / "Report-1280x720.png";
  // With the old picture gone, a browser that exits with 0 but writes nothing fails at IMG_Load
  // instead of passing on the last run's image.
  fs::remove(shot);
  // timeout stops a hung browser with a non-zero status, which the assertion below catches; the
  // profile in the scratch folder keeps the run apart from a user's own.
  std::string command = "timeout 120 " + chromium +
                        " --headless --disable-gpu --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --user-data-dir=" +
                        Quoted(work / "profile") + " --window-size=1280,720 --screenshot=" + Quoted(shot);
  if (::geteuid() == 0) command += " --no-sandbox";  // the sandbox refuses to start as root
  command += " " + Quoted("file://" + page.string()) + " >" + Quoted(work / "chromium.log") + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << std::ifstream(work / "chromium.log").rdbuf();

  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in the order red, green, blue, alpha on either endianness, which the
  // byte reads below rely on.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 1280);
  EXPECT_EQ(picture->h, 720);
  // The colours of the header and of each of the funnel's five series are on the first screen.
  std::set<Uint32> colours;
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    for (int x = 0; x < picture->w; ++x) {
      const Uint8* p = row + 4 * x;
      // Packed as 0xRRGGBB with alpha dropped: bytes 4e, 79, a7 become 0x4e79a7, the form used in
      // the list below.
      colours.insert(static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2]);
    }
  }
  SDL_FreeSurface(picture);
  for (Uint32 colour : {0x1c1f2bu, 0x4e79a7u, 0x59a14fu, 0xe15759u, 0xf28e2bu, 0xb07aa1u}) {
    EXPECT_TRUE(colours.count(colour)) << std::hex << "no pixel of #" << colour;
  }
  // A failed ASSERT returns before this line and leaves the scratch folder behind, browser log
  // included; failed EXPECTs still reach it.
  fs::remove_all(work);
}

}  // namespace
