/*
 * Checks how ManagerData carries the player's progress from one start of the game to the next
 * through PlayerPrefs. Initialize loads the stored fields and counts a new session, and Save
 * writes them back. The tests either put raw values in PlayerPrefs and load them, or save from one
 * manager, restart the prefs sandbox and read the result afresh. Coins earned, the scene flow and
 * a level picked for the run are not stored.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ManagerData.h"
#include "tests/support/PrefsSandbox.h"

namespace {

using engine::PlayerPrefs;
using Grimwick::GameFlow;
using Grimwick::Manager::ManagerData;

class ManagerDataTest : public ::testing::Test {
 protected:
  GrimwickTest::PrefsSandbox prefs;
};

TEST_F(ManagerDataTest, FreshInstallStartsWithDefaultsAndFirstSession) {
  ManagerData data;
  data.Initialize();
  EXPECT_EQ(data.coin, 3000);
  EXPECT_EQ(data.currentLevel, 1);
  EXPECT_FALSE(data.isRated);
  EXPECT_EQ(data.session, 1);
  EXPECT_EQ(data.adRewardedComplete, 0);
  EXPECT_EQ(data.adInterstitialComplete, 0);
  EXPECT_EQ(data.coinEarn, 0);
  EXPECT_EQ(data.gameFlow, GameFlow::SceneHome);
  EXPECT_FALSE(data.showRateus);
}

TEST_F(ManagerDataTest, SaveAndReloadKeepEveryPersistentField) {
  {
    ManagerData data;
    data.Initialize();
    data.coin = 17;
    data.currentLevel = 4;
    data.isRated = true;
    data.adRewardedComplete = 2;
    data.adInterstitialComplete = 3;
    data.gameFlow = GameFlow::SceneGamePlay;
    data.coinEarn = 9;
    data.Save();
  }
  // Stands for closing and reopening the game: the second manager gets its values from the store,
  // not from the first object.
  prefs.Restart();
  ManagerData next;
  next.Initialize();
  EXPECT_EQ(next.coin, 17);
  EXPECT_EQ(next.currentLevel, 4);
  EXPECT_TRUE(next.isRated);
  EXPECT_EQ(next.adRewardedComplete, 2);
  EXPECT_EQ(next.adInterstitialComplete, 3);
  EXPECT_EQ(next.session, 2) << "each start counts once";
  EXPECT_EQ(next.gameFlow, GameFlow::SceneHome) << "the scene flow is never stored";
  EXPECT_EQ(next.coinEarn, 0);
}

TEST_F(ManagerDataTest, RatedIsOnlyTheStoredValueOneAndIsWrittenBackAsZeroOrOne) {
  for (int stored : {2, -1, 0}) {
    PlayerPrefs::SetInt("isRated", stored);
    ManagerData data;
    data.Load();
    EXPECT_FALSE(data.isRated) << stored;
    data.Save();
    // The fallback 99 tells a missing key from a stored 0, so this proves that Save wrote the
    // value.
    EXPECT_EQ(PlayerPrefs::GetInt("isRated", 99), 0) << stored;
  }
  PlayerPrefs::SetInt("isRated", 1);
  ManagerData data;
  data.Load();
  EXPECT_TRUE(data.isRated);
}

TEST_F(ManagerDataTest, TheIncreasedSessionIsWhatASaveWrites) {
  PlayerPrefs::SetInt("session", 6);
  ManagerData data;
  data.Initialize();
  data.Save();
  prefs.Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("session", 0), 7);
}

TEST_F(ManagerDataTest, AStoredLevelOfZeroOrBelowReadsAsTheFirstLevel) {
  // The last value is the smallest int. It is written as a subtraction because 2147483648 does not
  // fit in an int and cannot simply be negated.
  for (int stored : {0, -1, -2147483647 - 1}) {
    PlayerPrefs::SetInt("currentLevel", stored);
    ManagerData data;
    data.Load();
    EXPECT_EQ(data.currentLevel, 1) << stored;
  }
}

TEST_F(ManagerDataTest, ALevelPlayedForTheRunNeitherRaisesNorLowersTheSavedProgress) {
  struct Case {
    int stored;  // 0: a fresh install
    int played;
  };
  for (const Case c : {Case{0, 2}, Case{5, 3}, Case{2, 7}, Case{4, 4}}) {
    PlayerPrefs::DeleteAll();
    if (c.stored > 0) PlayerPrefs::SetInt("currentLevel", c.stored);
    ManagerData data;
    data.Initialize();
    // With {5, 3}, the run plays level 3, wins its way to 4, then picks 6, and both saves must
    // still leave 5 in the store. {4, 4} covers a pick equal to the saved level.
    data.PlayLevelForRun(c.played);
    EXPECT_EQ(data.currentLevel, c.played);
    data.Save();
    data.currentLevel += 1;  // won it
    data.PlayLevelForRun(c.played + 3);  // and picked another
    data.Save();
    prefs.Restart();
    // A fresh install must have 1 written; the fallback 0 would show a key that was never saved.
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", 0), c.stored > 0 ? c.stored : 1) << c.stored << " " << c.played;
  }
}

TEST_F(ManagerDataTest, OutOfRangeStoredValuesAreUsedUnchanged) {
  PlayerPrefs::SetInt("coin", -50);
  PlayerPrefs::SetInt("currentLevel", 100000);
  ManagerData data;
  data.Load();
  EXPECT_EQ(data.coin, -50);
  EXPECT_EQ(data.currentLevel, 100000);
}

}  // namespace
