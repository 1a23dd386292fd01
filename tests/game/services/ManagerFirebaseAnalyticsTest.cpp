/*
 * Checks analytics from the tracking calls down to the lines on disk. The static tracking
 * functions take session and level from the registered ManagerData and pass events to the sink,
 * which queues them and writes one JSON object per line. Most tests read events back through the
 * fixture's sink file, which flushes first, so they see what was really written. Apart from
 * clicks, tracking stays silent until Initialize has run, so tests of other events call it first.
 * The last three tests exercise the sink's own batching, folder creation and retry, using clicks
 * alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/BackgroundWriter.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "tests/game/services/AnalyticsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchPath.h"

namespace {

using namespace Grimwick::Manager;
using Grimwick::ServiceLocator;
using Grimwick::WeaponName;
using Grimwick::UI::UiName;
using A = ManagerFirebaseAnalytics;

// Members are built in the order prefs, sink, data, analytics and destroyed in reverse, so the
// preferences sandbox is in place before the saved data exists and outlives it. The sink file's
// destructor also clears the static initCompleted flag, which keeps one test's Initialize from
// reaching the next.
class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    // Services left by an earlier test go first. Session 2 and level 3 are relied on below: they
    // appear in the expected events, and session 2 is what keeps TrackFTUE silent.
    ServiceLocator::Reset();
    ServiceLocator::AddService(&data);
    data.session = 2;
    data.currentLevel = 3;
  }
  // The locator holds the address of data, so it is emptied before that member is destroyed.
  ~AnalyticsTest() override { ServiceLocator::Reset(); }

  // [name, kind, value] of each parameter in order.
  static std::vector<std::string> Params(const nlohmann::json& event) {
    std::vector<std::string> out;
    for (const auto& p : event["params"]) {
      // The key that is present gives the kind. Numbers go through dump(), so a whole double keeps
      // its fraction: {"name":"id","double":7.0} becomes id:double=7.0 and cannot be mistaken for
      // an int.
      std::string kind = p.contains("text") ? "text" : p.contains("int") ? "int" : "double";
      std::string value = kind == "text" ? p["text"].get<std::string>() : p[kind].dump();
      out.push_back(p["name"].get<std::string>() + ":" + kind + "=" + value);
    }
    return out;
  }

  GrimwickTest::PrefsSandbox prefs;
  GrimwickTest::AnalyticsSinkFile sink;
  ManagerData data;
  ManagerFirebaseAnalytics analytics;
};

TEST_F(AnalyticsTest, BeforeStartUpOnlyClicksAreSentAndConversionCountersStayPut) {
  A::TrackClick(UiName::popup_pause, "button_resume");
  A::TrackPlay(level_result::level_start);
  A::TrackConversionAd(ad_format::rewarded);
  A::TrackFTUE();
  EXPECT_EQ(sink.Names(), std::vector<std::string>{"track_click"});
  // The rewarded conversion must be turned away before it is counted, or the numbered events would
  // later start from 2.
  EXPECT_EQ(data.adRewardedComplete, 0);
}

TEST_F(AnalyticsTest, EventsCarryTheirParametersInOrderWithTheirKinds) {
  analytics.Initialize();
  A::TrackPlay(level_result::level_revive);
  A::TrackAd(UiName::popup_victory, ad_format::rewarded, "ad_done");
  A::TrackSoftCurrencySink(category::dialog_defeat, 1234.5, sink_type::sink_coins, 300,
                           reason::revive_by_hard_currency);
  A::TrackSoftCurrencySource(category::dialog_shop, 7.0, source_type::source_coins, 50,
                             reason::get_hard_currency_by_rewarded_ad);
  A::TrackBooster(WeaponName::machinegun, booster_result::booster_used, 12);
  A::TrackClick(UiName::scene_game_play, "button_home");
  const auto events = sink.Events();
  // An assertion rather than an expectation, because the loop below indexes events by the size of
  // the expected list.
  ASSERT_EQ(events.size(), 6u);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"track_play", {"category:text=scene_play", "level:int=3", "level_result:text=level_revive"}},
      {"track_ad", {"category:text=dialog_victory", "ad_format:text=rewarded", "ad_result:text=ad_done"}},
      {"track_soft_curency",
       {"category:text=dialog_defeat", "id:double=1234.5", "sink_type:text=sink_coins", "value:int=300",
        "reason:text=revive_by_hard_currency"}},
      {"track_soft_curency",
       {"category:text=dialog_shop", "id:double=7.0", "source_type:text=source_coins", "value:int=50",
        "reason:text=get_hard_currency_by_rewarded_ad"}},
      {"track_booster",
       {"category:text=dialog_weapon", "level:int=3", "booster_type:text=booster_range_wp",
        "booster_name:text=machine_gun", "booster_result:text=booster_used", "value:int=12"}},
      {"track_click", {"category:text=scene_play", "button_name:text=button_home"}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i]["event"], expected[i].first);
    EXPECT_EQ(Params(events[i]), expected[i].second) << expected[i].first;
    EXPECT_EQ(events[i]["session"], 2);
    EXPECT_TRUE(events[i]["time"].is_number_float());
  }
}

TEST_F(AnalyticsTest, NumberedConversionsComeOncePerFormatAndCountForThreeAdsOnly) {
  analytics.Initialize();
  // The first three calls raise the counter to 1, 2 and 3 and add a numbered event to the plain
  // one. The fourth sends the plain event alone and leaves the counter at 3. Rewarded ads start
  // their own count at 1, and a banner sends nothing.
  for (int i = 0; i < 4; ++i) A::TrackConversionAd(ad_format::interstitial);
  A::TrackConversionAd(ad_format::rewarded);
  A::TrackConversionAd(ad_format::banner);
  EXPECT_EQ(sink.Names(),
            (std::vector<std::string>{"conversion_complete_interstitial", "conversion_complete_interstitial_times_1",
                                      "conversion_complete_interstitial", "conversion_complete_interstitial_times_2",
                                      "conversion_complete_interstitial", "conversion_complete_interstitial_times_3",
                                      "conversion_complete_interstitial", "conversion_complete_rewarded",
                                      "conversion_complete_rewarded_times_1"}));
  EXPECT_EQ(data.adInterstitialComplete, 3);
  EXPECT_TRUE(sink.Events()[0]["params"].empty());
}

TEST_F(AnalyticsTest, LevelConversionOnlyForTheFirstTwoLevels) {
  analytics.Initialize();
  for (int level : {1, 2, 3}) {
    data.currentLevel = level;
    A::TrackConversionPlayComplete();
  }
  // The level is still 3 here, so the start event does not depend on the first two levels as the
  // completion event does.
  A::TrackConversionPlayStart();
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"conversion_complete_level_1", "conversion_complete_level_2",
                                                    "conversion_play"}));
}

TEST_F(AnalyticsTest, FtuePairOnTheFirstSessionOnlySharesOneId) {
  analytics.Initialize();
  A::TrackFTUE();
  EXPECT_TRUE(sink.Events().empty()) << "session 2";
  data.session = 1;
  A::TrackFTUE();
  const auto events = sink.Events();
  ASSERT_EQ(events.size(), 2u);
  // Parameters run category, id, type, value, reason, so index 2 is the type and index 1 the id
  // that ties the two events together.
  EXPECT_EQ(Params(events[0])[2], "sink_type:text=sink_free");
  EXPECT_EQ(Params(events[1])[2], "source_type:text=source_coins");
  EXPECT_EQ(Params(events[1])[3], "value:int=3000");
  EXPECT_EQ(events[0]["params"][1]["double"], events[1]["params"][1]["double"]);
}

TEST_F(AnalyticsTest, IdIsSecondsSinceMidnightPlusAnOffsetFrom100To998) {
  // The offset varies, hence the repeated draws. The bounds hold at any time of day: midnight with
  // the smallest offset gives 100, and the last second with the largest gives 86399 + 998 = 87397,
  // below the limit of 87399.
  for (int i = 0; i < 50; ++i) {
    double id = A::GetId();
    EXPECT_GE(id, 100.0);
    EXPECT_LT(id, 86400.0 + 999.0);
  }
}

// Names are compared letter for letter, mechete and track_soft_curency included, so a changed
// spelling fails here. The casts use values outside the enums to pin the fallbacks: an empty name,
// dialog_top for a screen and player_kick_punch for a weapon.
TEST_F(AnalyticsTest, VocabularyByteForByte) {
  EXPECT_EQ(Name(event_name::track_soft_curency), "track_soft_curency");
  EXPECT_EQ(Name(booster_name::mechete), "mechete");
  EXPECT_EQ(Name(reason::FTUE), "FTUE");
  EXPECT_EQ(Name(reason::complete_level_x5_soft_currency_by_ads), "complete_level_x5_soft_currency_by_ads");
  EXPECT_EQ(Name(category::dialog_weapon), "dialog_weapon");
  EXPECT_EQ(Name(ad_result::ad_not_initialized), "ad_not_initialized");
  EXPECT_EQ(Name(static_cast<level_result>(99)), "");
  EXPECT_EQ(A::ConvertUiNameToCategory(static_cast<UiName>(77)), category::dialog_top);
  EXPECT_EQ(A::ConvertUiNameToCategory(UiName::scene_game_play), category::scene_play);
  EXPECT_EQ(A::GetBoosterName(static_cast<WeaponName>(42)), booster_name::player_kick_punch);
  EXPECT_EQ(A::GetBoosterName(WeaponName::kick_and_punch), booster_name::player_kick_punch);
  EXPECT_EQ(A::GetBoosterType(WeaponName::pistol), booster_type::booster_range_wp);
  EXPECT_EQ(A::GetBoosterType(WeaponName::axe), booster_type::booster_melee_wp);
}

TEST_F(AnalyticsTest, SinkWritesInBatchesAndMendsALineCutShort) {
  {
    std::ofstream damaged(sink.path);
    // No newline follows the fragment, so the sink has to start a new line itself, or its first
    // event would be glued to the broken one.
    damaged << "{\"event\":\"track_pl";  // a crash in the middle of a line
  }
  // Runs kBatch - 1 times and leaves the queue one short of a batch, so the next click is the one
  // that fills it.
  for (std::size_t i = 0; i + 1 < AnalyticsSink::kBatch; ++i) A::TrackClick(UiName::scene_home, "b");
  EXPECT_EQ(AnalyticsSink::Pending(), AnalyticsSink::kBatch - 1);
  // The byte 0xFF cannot occur in UTF-8, and the quote has to be escaped in JSON; this one name
  // tests both.
  A::TrackClick(UiName::scene_home, "\xff\"quote");
  EXPECT_EQ(AnalyticsSink::Pending(), 0u) << "a full batch is handed to the writer at once";
  // The full batch is written in the background and nothing here calls Flush, so the file may be
  // read only after this wait.
  EXPECT_TRUE(engine::BackgroundWriter::Shared().Wait(sink.path.string()));
  std::ifstream in(sink.path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "{\"event\":\"track_pl");
  int parsed = 0;
  std::string last;
  // The fragment has already been read, so each remaining line must parse, and parse throws on one
  // that does not. Index 1 of the parameters is the button name.
  for (std::string line; std::getline(in, line); ++parsed) last = nlohmann::json::parse(line)["params"][1]["text"];
  EXPECT_EQ(parsed, static_cast<int>(AnalyticsSink::kBatch));
  EXPECT_EQ(last, "\xEF\xBF\xBD\"quote") << "a byte that is not UTF-8 is replaced, the event kept";
}

TEST_F(AnalyticsTest, ANewInstallsFirstEventsReachASinkWhoseFolderDoesNotExistYet) {
  // Two folder levels are missing, so creating just the last one would not be enough.
  const std::filesystem::path folder = sink.path.parent_path() / "new-install" / "data";
  AnalyticsSink::SetPath((folder / "a.jsonl").string());
  A::TrackClick(UiName::scene_home, "a");
  EXPECT_TRUE(AnalyticsSink::Flush());
  std::ifstream in(folder / "a.jsonl");
  std::string line;
  EXPECT_TRUE(std::getline(in, line) && line.find("\"text\":\"a\"") != std::string::npos) << line;
  AnalyticsSink::Reset();
  // The fixture removes its own file and nothing else, so the test deletes new-install with all it
  // holds.
  std::filesystem::remove_all(folder.parent_path());
}

TEST_F(AnalyticsTest, ABatchThatCannotBeWrittenStaysQueuedAndOnlyTheOldestBeyondTheBoundGo) {
  testsupport::LogCapture log(true);
  // A file where the sink's folder should be: nothing can be made or written there until it goes.
  const std::filesystem::path blocker = sink.path.parent_path() / ("blocker-" + sink.path.filename().string());
  std::ofstream(blocker) << "x";
  const std::string path = (blocker / "a.jsonl").string();
  AnalyticsSink::SetPath(path);
  A::TrackClick(UiName::scene_home, "first");
  EXPECT_FALSE(AnalyticsSink::Flush()) << "not written is not reported as written";
  EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
  // With "first" still queued from the failed flush, these make kMaxQueued + 10 lines. The ten
  // oldest go, namely "first" and n0 to n8, which leaves n9 at the front and exactly kMaxQueued
  // lines.
  const std::size_t more = AnalyticsSink::kMaxQueued + 9;
  for (std::size_t i = 0; i < more; ++i) A::TrackClick(UiName::scene_home, "n" + std::to_string(i));
  EXPECT_FALSE(AnalyticsSink::Flush());
  EXPECT_TRUE(log.Contains(path + ": 10 oldest lines dropped")) << "the loss is counted";
  // With the file gone a folder of the same name can be made, so the next flush succeeds without
  // setting the path again.
  std::filesystem::remove(blocker);
  EXPECT_TRUE(AnalyticsSink::Flush()) << "the queue is written once the disk takes it";
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), AnalyticsSink::kMaxQueued);
  EXPECT_NE(lines.front().find("\"n9\""), std::string::npos) << lines.front();
  EXPECT_NE(lines.back().find("\"n" + std::to_string(more - 1) + "\""), std::string::npos) << lines.back();
  AnalyticsSink::Reset();
  // By now the blocker's name belongs to a folder with the sink's file in it, which a plain remove
  // would not delete.
  std::filesystem::remove_all(blocker);
}

}  // namespace
