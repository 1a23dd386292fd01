/*
 * Runs the weapon table, its saved state and the coin economy on a small JSON table, and once on
 * the shipped one. Loading takes three steps in order: the table, then the levels, then the
 * current durability, since the later steps need entries to work on. The economy calls take the
 * same ManagerWeapon and change level and durability there, while coins sit in a separate
 * ManagerData. Tests write to hpCurrent and level directly to reach states that play would take
 * long to reach.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/core/ManagerData.h"
#include "game/weapons/Content.h"
#include "game/weapons/ManagerWeapon.h"
#include "game/weapons/WeaponDataError.h"
#include "game/weapons/WeaponEconomy.h"
#include "tests/support/PrefsSandbox.h"

namespace {

using engine::PlayerPrefs;
using Grimwick::CoinActionResult;
using Grimwick::WeaponEconomy;
using Grimwick::WeaponName;
using Grimwick::WeaponOffer;
using Grimwick::Manager::ManagerData;
using Grimwick::Manager::ManagerWeapon;

// Three weapons with easy numbers: max hp of the pipe at level L is 20 + 5 L.
const char* kTable = R"({"weaponDetails": [
  {"weaponName": "kick_and_punch", "level": 1, "hp": 1},
  {"weaponName": "pipe", "level": 0, "cost": 100, "damage": 2, "additionDamage": 0.5, "hp": 20, "additionHp": 5,
   "hpPerHit": 1.5, "hpCurrent": 999, "refillCost": 3, "upgradeCost": 50, "colour": "ignored"},
  {"weaponName": "pistol", "level": 1, "damage": 1, "hp": 10, "hpPerHit": 1}
]})";

class ManagerWeaponTest : public ::testing::Test {
 protected:
  // Loading again replaces the table of an earlier call, so one test can load several texts in
  // turn.
  void Load(const std::string& text = kTable) {
    weapons.LoadWeaponData(text, "test");
    weapons.LoadWeaponLevel();
    weapons.LoadWeaponCurrentHp();
  }
  // Members are built in declaration order and destroyed in reverse, so the sandbox exists before
  // the manager and outlives it.
  GrimwickTest::PrefsSandbox prefs;
  ManagerWeapon weapons;
};

TEST_F(ManagerWeaponTest, ShippedTableHoldsTheSixWeaponsInFileOrder) {
  engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
  weapons.Initialize();
  ASSERT_EQ(weapons.weapons.size(), 6u);
  // The loop relies on the six names having the enum values 0 to 5. Order in the file is checked
  // only for the first entry, below.
  for (int i = 0; i < 6; ++i) EXPECT_NE(weapons.GetWeaponDetail(static_cast<WeaponName>(i)), nullptr) << i;
  EXPECT_EQ(weapons.weapons.front().first, WeaponName::kick_and_punch);
  EXPECT_GE(weapons.WeaponAmount(), 1) << "a new player can always fight";
}

TEST_F(ManagerWeaponTest, FreshPlayerGetsTheFilesLevelAndLevelZeroDurability) {
  Load();
  const auto* pipe = weapons.GetWeaponDetail(WeaponName::pipe);
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->level, 0);
  // The table says 999 here. With nothing saved, the value comes from hp alone, 20, without any
  // additionHp.
  EXPECT_FLOAT_EQ(pipe->hpCurrent, 20) << "the file's hpCurrent is always replaced";
  EXPECT_EQ(pipe->cost, 100);
  const auto* hands = weapons.GetWeaponDetail(WeaponName::kick_and_punch);
  EXPECT_EQ(hands->cost, 0) << "a key an entry lacks stays 0";
  EXPECT_EQ(weapons.GetWeaponDetail(WeaponName::axe), nullptr);
  EXPECT_FLOAT_EQ(weapons.GetMaxHp(WeaponName::axe), 0);
  EXPECT_FLOAT_EQ(weapons.GetMaxDamage(WeaponName::axe), 0);
  // Neither call may add an entry for the missing weapon, which the unchanged size of 3 shows.
  weapons.Buy(WeaponName::axe);  // not in the table: nothing happens
  weapons.Use(WeaponName::axe);
  EXPECT_EQ(weapons.weapons.size(), 3u);
}

TEST_F(ManagerWeaponTest, LoadingStopsAtTheFirstUnknownName) {
  // Names match by exact case, so "Axe" ends the table. The valid "axe" after it is not loaded,
  // and the nameless entry behind that raises no error.
  Load(R"({"weaponDetails": [{"weaponName": "pipe"}, {"weaponName": "Axe"}, {"weaponName": "axe"},
                             {"level": 1}]})");
  ASSERT_EQ(weapons.weapons.size(), 1u);
  EXPECT_EQ(weapons.weapons[0].first, WeaponName::pipe);
  // Stopping at the very first entry is still a successful load: the pipe of the previous load is
  // gone and the table is empty.
  Load(R"({"weaponDetails": [{"level": 1}, {"weaponName": "pipe"}]})");
  EXPECT_TRUE(weapons.weapons.empty()) << "an entry without a name counts as unknown";
  // Every kind of name that is not a weapon ends the table there, without an error.
  const char* notWeapons[] = {R"({"level": 1})",        R"({"weaponName": null})", R"({"weaponName": 3})",
                              R"({"weaponName": true})", R"({"weaponName": [1]})",  R"({"weaponName": {}})",
                              R"({"weaponName": ""})"};
  // The bad entry stands between two good ones, so a loader that merely skipped it would end with
  // 2 weapons instead of 1.
  for (const char* entry : notWeapons) {
    Load(std::string(R"({"weaponDetails": [{"weaponName": "pipe"}, )") + entry + R"(, {"weaponName": "axe"}]})");
    ASSERT_EQ(weapons.weapons.size(), 1u) << entry;
    EXPECT_EQ(weapons.weapons[0].first, WeaponName::pipe) << entry;
  }
}

TEST_F(ManagerWeaponTest, BrokenDataFailsClearlyAndKeepsTheEarlierTable) {
  Load();
  // The brackets balance, so only the nesting depth makes this text fail. Its name, 5, would by
  // itself end the table quietly, yet the load must still throw; the null name with -1e999 below
  // tests the same for a number out of range.
  const std::string deep = R"({"weaponDetails": [{"weaponName": 5, "x": )" + std::string(100000, '[') +
                           std::string(100000, ']') + "}]}";
  const std::string broken[] = {
      deep,
      R"({"weaponDetails": [{"weaponName": "pipe", "cost": 1e400}]})",
      R"({"weaponDetails": [{"weaponName": null, "cost": -1e999}]})",
      "{\"weaponDetails\": [{\"weaponName\": \"pi\xffpe\"}]}",
      R"({"weaponDetails": [{"weaponName": "pipe"}, {"weaponName": "pipe"}]})",
      R"({"weaponDetails": [{"weaponName": "pipe", "cost": "cheap"}]})",
      R"({"weaponDetails": )",
      R"([1, 2])",
  };
  for (const std::string& text : broken) {
    EXPECT_THROW(weapons.LoadWeaponData(text, "Data/WeaponDetail"), Grimwick::WeaponDataError) << text.substr(0, 80);
    // The new table may replace the old one only after the whole text has passed. The text with
    // two pipes has a good first entry, so filling the table in place would leave 1 weapon here,
    // not 3.
    EXPECT_EQ(weapons.weapons.size(), 3u) << text.substr(0, 80);
  }
  // The loop above has already shown that this text throws, so this part only looks at the
  // message, which must give the path to the bad field.
  try {
    weapons.LoadWeaponData(R"({"weaponDetails": [{"weaponName": "pipe", "cost": "cheap"}]})", "Data/WeaponDetail");
  } catch (const Grimwick::WeaponDataError& e) {
    EXPECT_NE(std::string(e.what()).find("weaponDetails[0].cost"), std::string::npos) << e.what();
  }
}

TEST_F(ManagerWeaponTest, MissingResourceStopsLoading) {
  engine::Resources::SetContentRoot("/nonexistent-grimwick-content");
  EXPECT_THROW(weapons.Initialize(), Grimwick::WeaponDataError);
  // The content root is static and outlives this test, so it is put back for the tests that
  // follow. The expectation above does not abort on failure, so this line still runs.
  engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
}

TEST_F(ManagerWeaponTest, SavedLevelAndDurabilityOverrideTheFile) {
  Load();
  weapons.Buy(WeaponName::pipe);
  // One use costs hpPerHit: 20 - 1.5 = 18.5, the value expected in the prefs below.
  weapons.Use(WeaponName::pipe);
  weapons.Save();
  EXPECT_EQ(PlayerPrefs::GetInt("level_pipe", -1), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("hp_pipe", -1), 18.5f);
  // The pistol was never touched, but Save writes it as well. The default of -1 tells a missing
  // key from a stored value.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("hp_pistol", -1), 10);
  prefs.Restart();
  // A second manager shares no memory with the first. The table gives level 0 and durability 20,
  // so 1 and 18.5 can only come from the prefs.
  ManagerWeapon next;
  next.LoadWeaponData(kTable, "test");
  next.LoadWeaponLevel();
  next.LoadWeaponCurrentHp();
  EXPECT_EQ(next.GetWeaponDetail(WeaponName::pipe)->level, 1);
  EXPECT_FLOAT_EQ(next.GetWeaponDetail(WeaponName::pipe)->hpCurrent, 18.5f);
}

TEST_F(ManagerWeaponTest, BuyingAtFullStartingDurabilityOffersTheUpgradeNotARefill) {
  Load();
  // The pointer is taken once and read after Buy and Use, so both must change the entry in place.
  auto* pipe = weapons.GetWeaponDetail(WeaponName::pipe);
  EXPECT_EQ(WeaponEconomy::OfferFor(*pipe), WeaponOffer::Buy);
  weapons.Buy(WeaponName::pipe);
  EXPECT_FLOAT_EQ(pipe->hpCurrent, 20) << "buying does not refill";
  // At level 1 the maximum is 25, so the pipe is 5 short of full, yet the offer is an upgrade. At
  // 18.5 it becomes a refill, so the offer is not judged against the level's maximum.
  EXPECT_LT(pipe->hpCurrent, weapons.GetMaxHp(WeaponName::pipe));
  EXPECT_EQ(WeaponEconomy::OfferFor(*pipe), WeaponOffer::Upgrade);
  weapons.Use(WeaponName::pipe);
  EXPECT_EQ(WeaponEconomy::OfferFor(*pipe), WeaponOffer::Refill);
}

TEST_F(ManagerWeaponTest, LevelUpFillsToTheNewMaximum) {
  Load();
  weapons.Buy(WeaponName::pipe);
  weapons.LevelUp(WeaponName::pipe);
  const auto* pipe = weapons.GetWeaponDetail(WeaponName::pipe);
  EXPECT_EQ(pipe->level, 2);
  // Level 2 gives 20 + 2 x 5 = 30 durability and 2 + 2 x 0.5 = 3 damage.
  EXPECT_FLOAT_EQ(pipe->hpCurrent, 30);
  EXPECT_FLOAT_EQ(weapons.GetMaxDamage(WeaponName::pipe), 3);
}

TEST_F(ManagerWeaponTest, RefillPriceTruncatesAndCountsFromNegativeDurability) {
  Load();
  auto* pipe = weapons.GetWeaponDetail(WeaponName::pipe);
  pipe->level = 2;  // max 30
  pipe->hpCurrent = 12.5f;
  EXPECT_EQ(WeaponEconomy::RefillPrice(weapons, WeaponName::pipe), 52) << "(30 - 12.5) x 3 = 52.5";
  pipe->hpCurrent = 0.5f;
  // Three hits take 0.5 - 3 x 1.5 = -4. The missing part is then 30 + 4 = 34, and at 3 coins a
  // point the price is 102.
  for (int i = 0; i < 3; ++i) weapons.Use(WeaponName::pipe);
  EXPECT_FLOAT_EQ(pipe->hpCurrent, -4) << "use may go below zero";
  EXPECT_EQ(WeaponEconomy::RefillPrice(weapons, WeaponName::pipe), 102);
  // The product, about 9e38, is beyond the range of float and far beyond int, so the price has to
  // be capped before it is converted.
  pipe->hpCurrent = -3.0e38f;
  EXPECT_EQ(WeaponEconomy::RefillPrice(weapons, WeaponName::pipe), 2147483647) << "no overflow on wild saves";
  EXPECT_EQ(WeaponEconomy::RefillPrice(weapons, WeaponName::axe), 0);
}

TEST_F(ManagerWeaponTest, CoinActionsNeedTheWholePrice) {
  Load();
  ManagerData data;
  data.coin = 99;
  EXPECT_EQ(WeaponEconomy::BuyWithCoins(data, weapons, WeaponName::pipe), CoinActionResult::NotEnoughCoins);
  EXPECT_EQ(data.coin, 99);
  EXPECT_EQ(weapons.GetWeaponDetail(WeaponName::pipe)->level, 0);
  data.coin = 100;
  EXPECT_EQ(WeaponEconomy::BuyWithCoins(data, weapons, WeaponName::pipe), CoinActionResult::Done);
  EXPECT_EQ(data.coin, 0) << "exactly the price leaves 0";
  EXPECT_EQ(weapons.GetWeaponDetail(WeaponName::pipe)->level, 1);
  // There are 0 coins left, yet the answer is NotOffered: the offer is checked before the purse.
  EXPECT_EQ(WeaponEconomy::BuyWithCoins(data, weapons, WeaponName::pipe), CoinActionResult::NotOffered);

  data.coin = 50;
  EXPECT_EQ(WeaponEconomy::UpgradeWithCoins(data, weapons, WeaponName::pipe), CoinActionResult::Done);
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(weapons.GetWeaponDetail(WeaponName::pipe)->level, 2);
  // With this many coins, a refusal can only come from the level.
  data.coin = 1000;
  EXPECT_TRUE(WeaponEconomy::UpgradeNeedsAd(*weapons.GetWeaponDetail(WeaponName::pipe)));
  EXPECT_EQ(WeaponEconomy::UpgradeWithCoins(data, weapons, WeaponName::pipe), CoinActionResult::NotOffered)
      << "from level 2 upgrades are for a rewarded ad only";
  WeaponEconomy::UpgradeForReward(weapons, WeaponName::pipe);
  EXPECT_EQ(weapons.GetWeaponDetail(WeaponName::pipe)->level, 3);
  EXPECT_EQ(data.coin, 1000);

  weapons.GetWeaponDetail(WeaponName::pipe)->hpCurrent = 10;  // max 35
  // The refill costs (35 - 10) x 3 = 75, so 74 is one coin short.
  data.coin = 74;
  EXPECT_EQ(WeaponEconomy::RefillWithCoins(data, weapons, WeaponName::pipe), CoinActionResult::NotEnoughCoins);
  data.coin = 75;
  EXPECT_EQ(WeaponEconomy::RefillWithCoins(data, weapons, WeaponName::pipe), CoinActionResult::Done);
  EXPECT_EQ(data.coin, 0);
  EXPECT_FLOAT_EQ(weapons.GetWeaponDetail(WeaponName::pipe)->hpCurrent, 35);
}

TEST_F(ManagerWeaponTest, WeaponAmountCountsOwnedWeaponsWithDurabilityLeft) {
  Load();
  // The pipe is at level 0, and level 0 means not owned, even with its 20 durability.
  EXPECT_EQ(weapons.WeaponAmount(), 2) << "hands and pistol; the pipe has durability but is not owned";
  weapons.GetWeaponDetail(WeaponName::pistol)->hpCurrent = 0;
  EXPECT_EQ(weapons.WeaponAmount(), 1) << "an owned but used-up weapon does not count";
}

TEST(ContentTest, SharedTexts) {
  // The texts are C strings, so the characters are compared and not the pointers.
  EXPECT_STREQ(Grimwick::Content::noAd, "No ad available.");
  EXPECT_STREQ(Grimwick::Content::noCoin, "Not enough coin. Do you wanna buy more?");
}

}  // namespace
