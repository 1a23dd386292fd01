/*
 * Drives the weapon, shop, confirm and top-bar popups by tapping named buttons, then checks weapon
 * records, the coin balance, the active buttons, scene requests and the analytics log. One fixture
 * owns the weapon manager the popups work on, a scripted ad service and a counter of coin events.
 * Weapon records and coins are changed directly to set up a case, mostly before the popup opens,
 * and the taps then go through the popups' own handlers. Ads are steered by the double, which can
 * hold an interstitial or report a rewarded ad as watched or skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/files/Files.h"
#include "engine/templates/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/BuildSettings.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupShopPack.h"
#include "game/ui/PopupTop.h"
#include "game/ui/PopupWeapon.h"
#include "game/ui/PopupWeaponPack.h"
#include "game/ui/Promotion.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using Grimwick::GameFlow;
using Grimwick::WeaponName;
using Grimwick::Manager::MyEventId;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::PopupShop;
using Grimwick::UI::PopupTop;
using Grimwick::UI::PopupWeapon;
using Grimwick::UI::PopupWeaponPack;
using Grimwick::UI::UiName;
using uitest::Active;

class WeaponShopTest : public uitest::UiTest {
 protected:
  // The service locator is given the fixture's own manager, so a record changed through Weapon()
  // is the one the popups show and trade on.
  WeaponShopTest() {
    weapons.Initialize();
    Grimwick::ServiceLocator::AddService(&weapons);
    events.AddListener(MyEventId::UpdateCoin, engine::Callback::From([this] { ++coinUpdates; }));
    Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = true;  // trades are only reported once it is up
  }
  // The flag is static and outlives the fixture, so it is put back for whichever test runs next in
  // the process.
  ~WeaponShopTest() override { Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = false; }

  // Gives the live record, not a copy: assigning to it changes the manager's state. The pointer is
  // dereferenced unchecked, so the manager must know the weapon.
  Grimwick::WeaponDetail& Weapon(WeaponName w) { return *weapons.GetWeaponDetail(w); }
  PopupWeapon* OpenWeapons() {
    PopupWeapon::GetInstance()->Show(nullptr);
    Frames(1);
    return PopupWeapon::GetInstance();
  }
  // Cards are found by object name, as in "Card_pipe", so the weapons popup has to be open before
  // this is called.
  PopupWeaponPack* Card(const std::string& weapon) {
    return GameObject::Find("Card_" + weapon)->GetComponent<PopupWeaponPack>();
  }
  // The card's buttons on screen, in the order buy, upgrade, upgrade-by-ad, refill, refill-by-ad, lock.
  std::string Offer(const std::string& w) {
    std::string shown;
    // One digit per button, 1 when it is active. "000110" for the axe means Refill_axe and
    // RefillAd_axe are active while buying, both upgrades and the lock are not.
    for (const char* b : {"Buy_", "Upgrade_", "UpgradeAd_", "Refill_", "RefillAd_", "Lock_"})
      shown += Active(b + w) ? "1" : "0";
    return shown;
  }
  // Flushes the sink before reading, so events still waiting in it are in the text. The log keeps
  // what earlier steps wrote; to judge a single step, take the text or its size before and after.
  std::string Events() {
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    Grimwick::Manager::AnalyticsSink::Flush();
    return engine::Files::ReadAll(Grimwick::Manager::AnalyticsSink::Path());
  }

  Grimwick::Manager::ManagerWeapon weapons;
  uitest::ScriptedAdmob ads;
  int coinUpdates = 0;
};

TEST_F(WeaponShopTest, CampaignOpensTheWeaponsAndPlayStartsTheLevelThroughLoading) {
  engine::InstallTemplateSceneLoader(world);
  engine::SceneManager::LoadScene("Home");
  Frames(1);
  // From here scene requests are only recorded by name. The swap has to follow the frame above, in
  // which the real loader builds Home; done earlier, Home would be recorded and there would be no
  // BtnCampaign to tap.
  world.SetSceneLoader([this](engine::World&, const std::string& name) { loads.push_back(name); });
  Tap("BtnCampaign");
  ASSERT_TRUE(PopupWeapon::IsShowing());
  EXPECT_FALSE(Active("TxtWeaponDamage")) << "bare hands have no damage or durability line";
  Tap("BtnStartGame");
  EXPECT_EQ(ads.interstitials, 1);
  EXPECT_EQ(data.gameFlow, GameFlow::SceneGamePlay);
  ASSERT_EQ(loads.size(), 1u);
  // Play asks for the Loading scene rather than the level's own; that a level is meant shows only
  // in gameFlow, checked above.
  EXPECT_EQ(loads[0], "Loading");
  EXPECT_NE(Events().find("level_start"), std::string::npos);
}

TEST_F(WeaponShopTest, PlayPressedAgainWhileItsInterstitialRunsStartsTheLevelOnce) {
  engine::InstallTemplateSceneLoader(world);
  engine::SceneManager::LoadScene("Home");
  Frames(1);
  world.SetSceneLoader([this](engine::World&, const std::string& name) { loads.push_back(name); });
  Tap("BtnCampaign");
  // The ad's completion is now kept in heldInterstitial instead of running at once, so the second
  // press lands while the first ad is still open.
  ads.holdInterstitials = true;
  Tap("BtnStartGame");
  Tap("BtnStartGame");
  EXPECT_EQ(ads.interstitials, 1) << "the second press asks for no second ad";
  EXPECT_TRUE(loads.empty()) << "nothing starts before the ad is over";
  ASSERT_TRUE(ads.heldInterstitial);
  ads.heldInterstitial();
  Frames(1);  // the scene request is served between frames
  // Comparing the whole list also catches a second request, which a look at the first entry would
  // miss.
  EXPECT_EQ(loads, std::vector<std::string>{"Loading"});
}

TEST_F(WeaponShopTest, PlayWithoutThatLevelSaysMoreLevelsComeAndStartsNothing) {
  // A level number beyond the last one there is.
  data.currentLevel = 9999;
  OpenWeapons();
  Tap("BtnStartGame");
  ASSERT_TRUE(PopupConfirm::IsShowing());
  EXPECT_EQ(PopupConfirm::GetInstance()->txtContent->text, "More levels coming soon.");
  EXPECT_TRUE(Active("BtnOk"));
  EXPECT_FALSE(Active("BtnYes"));
  EXPECT_FALSE(Active("BtnNo"));
  Tap("BtnOk");
  // The level is looked for before the ad and the change of flow, so a missing one costs the
  // player no interstitial and leaves the game at home.
  EXPECT_EQ(ads.interstitials, 0);
  EXPECT_EQ(data.gameFlow, GameFlow::SceneHome);
  EXPECT_TRUE(loads.empty());
}

TEST_F(WeaponShopTest, SelectingAWeaponShowsItsDamageAndAmmoOrHp) {
  // The fraction shows that durability keeps its decimal, "12.5/60", while whole values print
  // without one, as in "Damage: 2".
  Weapon(WeaponName::pistol).hpCurrent = 12.5f;
  auto* popup = OpenWeapons();
  EXPECT_TRUE(Active("Selected_kick_and_punch")) << "bare hands are marked at first";
  Tap("Select_pistol");
  EXPECT_TRUE(Active("Selected_pistol"));
  EXPECT_FALSE(Active("Selected_kick_and_punch")) << "one card marked at a time";
  EXPECT_EQ(popup->curWeapon, WeaponName::pistol);
  EXPECT_TRUE(Active("TxtWeaponDamage"));
  ASSERT_EQ(weapons.GetMaxDamage(WeaponName::pistol), 2.0f) << "shipped pistol data changed";
  EXPECT_EQ(popup->txtWeaponDamage->text, "Damage: 2");
  EXPECT_EQ(popup->txtWeaponHp->text, "Ammo: 12.5/60");
  EXPECT_EQ(popup->imgWeapon->sprite(), popup->weaponTexture[0]);
  Weapon(WeaponName::pipe).level = 1;
  Tap("Select_pipe");
  // Only the label is compared: the pipe wears by HP where the pistol counts ammo, and its numbers
  // may change freely.
  EXPECT_EQ(popup->txtWeaponHp->text.substr(0, 4), "HP: ");
  // Differs from the real name only in its capital, so the lookup has to respect case.
  popup->OnSelectWeapon("Pipe");
  EXPECT_EQ(popup->curWeapon, WeaponName::pipe) << "a name of no weapon changes nothing";
}

TEST_F(WeaponShopTest, EachCardOffersExactlyOneActionByItsRecord) {
  Weapon(WeaponName::pistol).level = 1;
  Weapon(WeaponName::pistol).hpCurrent = 40;  // full at its base durability, below its level's maximum
  Weapon(WeaponName::pipe).level = 0;
  Weapon(WeaponName::mechete).level = 2;
  Weapon(WeaponName::mechete).hpCurrent = weapons.GetMaxHp(WeaponName::mechete);
  Weapon(WeaponName::axe).level = 1;
  // Durability may stand below zero; such a weapon counts as used up and is offered a refill.
  Weapon(WeaponName::axe).hpCurrent = -3;
  OpenWeapons();
  EXPECT_EQ(Offer("pistol"), "010000") << "coin upgrade";
  EXPECT_EQ(Offer("pipe"), "100001") << "locked";
  EXPECT_EQ(Card("pipe")->imgBackground->sprite(), Card("pipe")->imgBackgroundGray);
  EXPECT_EQ(Card("pipe")->txtCostUnlock->text, std::to_string(Weapon(WeaponName::pipe).cost));
  EXPECT_EQ(Offer("mechete"), "001000") << "only the rewarded upgrade from level 2";
  // The coin price is written on the card even though the button offered at this level is the ad
  // one.
  EXPECT_EQ(Card("mechete")->txtCostUpgrade->text, std::to_string(Weapon(WeaponName::mechete).upgradeCost));
  EXPECT_EQ(Offer("axe"), "000110");
  EXPECT_EQ(Card("axe")->imgBackground->sprite(), Card("axe")->imgBackgroundBlue);
  const auto& axe = Weapon(WeaponName::axe);
  // The price is the missing durability times refillCost, cut to whole coins. With a maximum of 60
  // and a cost of 2, for example, -3 would give (60 + 3) * 2 = 126.
  EXPECT_EQ(Card("axe")->txtCostRefill->text, std::to_string(static_cast<int>((weapons.GetMaxHp(WeaponName::axe) + 3) *
                                                                              static_cast<float>(axe.refillCost))))
      << "the price counts from the negative durability";
}

TEST_F(WeaponShopTest, BuyUpgradeAndRefillByCoinsSpendTheirPrice) {
  Weapon(WeaponName::pipe).level = 0;
  Weapon(WeaponName::axe).level = 1;
  Weapon(WeaponName::axe).hpCurrent = 0;
  data.coin = 100000;
  OpenWeapons();
  const int pipeCost = Weapon(WeaponName::pipe).cost;
  Tap("Buy_pipe");
  EXPECT_EQ(Weapon(WeaponName::pipe).level, 1);
  EXPECT_EQ(data.coin, 100000 - pipeCost);
  EXPECT_EQ(coinUpdates, 1);
  // The bought pipe is at level 1 and needs no refill, so the coin upgrade is what it offers next.
  EXPECT_EQ(Offer("pipe"), "010000");
  EXPECT_EQ(Card("pipe")->imgBackground->sprite(), Card("pipe")->imgBackgroundBlue);

  // Read before the tap, so the check uses the price that was on offer, whatever the upgrade does
  // to the record.
  const int upgrade = Weapon(WeaponName::pipe).upgradeCost;
  Tap("Upgrade_pipe");
  EXPECT_EQ(Weapon(WeaponName::pipe).level, 2);
  EXPECT_EQ(Weapon(WeaponName::pipe).hpCurrent, weapons.GetMaxHp(WeaponName::pipe)) << "an upgrade comes full";
  EXPECT_EQ(data.coin, 100000 - pipeCost - upgrade);
  EXPECT_EQ(Offer("pipe"), "001000");

  // Has to be read before the refill: the price follows the missing durability, so a full axe no
  // longer yields the sum that was paid.
  const int refill = Card("axe")->GetRefillCost();
  const int before = data.coin;
  Tap("Refill_axe");
  EXPECT_EQ(data.coin, before - refill);
  EXPECT_EQ(Weapon(WeaponName::axe).hpCurrent, weapons.GetMaxHp(WeaponName::axe));
  // One event for each of the three trades: purchase, upgrade and refill.
  EXPECT_EQ(coinUpdates, 3);
  const std::string log = Events();
  for (const char* name : {"button_buy_by_coin", "buy_weapon_by_hard_currency", "booster_buy_by_coin",
                           "button_upgrade_by_coin", "booster_upgrade_by_coin", "button_refill_by_coin",
                           "refill_by_hard_currency", "booster_refill_by_coin", "dialog_weapon"})
    EXPECT_NE(log.find(name), std::string::npos) << name;
}

TEST_F(WeaponShopTest, TooFewCoinsAskToOpenTheShopAndSpendNothing) {
  Weapon(WeaponName::pipe).level = 0;
  // One coin short, the closest case that must still be refused.
  data.coin = Weapon(WeaponName::pipe).cost - 1;
  OpenWeapons();
  Tap("Buy_pipe");
  EXPECT_EQ(Weapon(WeaponName::pipe).level, 0);
  EXPECT_EQ(data.coin, Weapon(WeaponName::pipe).cost - 1);
  EXPECT_EQ(coinUpdates, 0);
  ASSERT_TRUE(PopupConfirm::IsShowing());
  EXPECT_EQ(PopupConfirm::GetInstance()->txtContent->text, "Not enough coin. Do you wanna buy more?");
  EXPECT_FALSE(Active("BtnOk"));
  Tap("BtnYes");
  EXPECT_TRUE(PopupShop::IsShowing());
  EXPECT_NE(Events().find("button_buy_by_coin"), std::string::npos) << "the click counts even when it fails";
}

TEST_F(WeaponShopTest, RewardedUpgradeAndRefillRunOnlyForAWatchedAd) {
  Weapon(WeaponName::mechete).level = 2;
  Weapon(WeaponName::mechete).hpCurrent = weapons.GetMaxHp(WeaponName::mechete);
  Weapon(WeaponName::axe).level = 1;
  Weapon(WeaponName::axe).hpCurrent = 1;
  data.coin = 50;
  OpenWeapons();
  // Both ads are asked for, as the count of 2 shows, but neither is watched to the end, so the
  // records must stay as set above.
  ads.rewardedAd = uitest::ScriptedAdmob::Rewarded::Skipped;
  Tap("UpgradeAd_mechete");
  Tap("RefillAd_axe");
  EXPECT_EQ(ads.rewarded, 2);
  EXPECT_EQ(Weapon(WeaponName::mechete).level, 2) << "an unfinished ad changes nothing";
  EXPECT_EQ(Weapon(WeaponName::axe).hpCurrent, 1);
  // Taken before the watched round, because the same log will hold the booster events afterwards.
  const std::string unwatched = Events();
  EXPECT_EQ(unwatched.find("booster_upgrade_by_ads"), std::string::npos);
  EXPECT_EQ(unwatched.find("booster_refill_by_ads"), std::string::npos);
  EXPECT_NE(unwatched.find("button_upgrade_by_ads"), std::string::npos) << "the click counts anyway";

  ads.rewardedAd = uitest::ScriptedAdmob::Rewarded::Watched;
  Tap("UpgradeAd_mechete");
  Tap("RefillAd_axe");
  EXPECT_EQ(Weapon(WeaponName::mechete).level, 3);
  EXPECT_EQ(Weapon(WeaponName::axe).hpCurrent, weapons.GetMaxHp(WeaponName::axe));
  EXPECT_EQ(data.coin, 50);
  EXPECT_EQ(coinUpdates, 0) << "no coins changed";
  EXPECT_EQ(Offer("axe"), "010000");
  const std::string log = Events();
  for (const char* name :
       {"booster_upgrade_by_ads", "booster_refill_by_ads", "sink_rewarded_ad", "button_refill_by_ads"})
    EXPECT_NE(log.find(name), std::string::npos) << name;
}

TEST_F(WeaponShopTest, TheShopBringsTheTopBarAndItsFreePackPaysForEachWatchedAd) {
  data.coin = 10;
  PopupShop::GetInstance()->Show(nullptr);
  Frames(1);
  ASSERT_TRUE(PopupTop::IsShowing());
  EXPECT_EQ(PopupTop::GetInstance()->txtCoin->text, "10");
  EXPECT_TRUE(Active("FreePack"));
  EXPECT_TRUE(Active("BtnSettings"));
  auto* pack = GameObject::Find("FreePack")->GetComponent<Grimwick::UI::PopupShopPack>();
  EXPECT_EQ(pack->txtAmount->text, std::to_string(pack->coinAmount));
  // Two payments are expected, so the pack is not used up by the first. The double counts rewarded
  // ads as watched unless told otherwise.
  Tap("BtnBuyRewarded", 2);
  EXPECT_EQ(data.coin, 10 + 2 * pack->coinAmount);
  EXPECT_EQ(PopupTop::GetInstance()->txtCoin->text, std::to_string(data.coin));
  ads.rewardedAd = uitest::ScriptedAdmob::Rewarded::Skipped;
  Tap("BtnBuyRewarded");
  EXPECT_EQ(data.coin, 10 + 2 * pack->coinAmount);

  // The log only grows within a test, so an unchanged size means that nothing was reported.
  const std::size_t clicks = Events().size();
  Tap("BtnTopShop");
  EXPECT_EQ(Events().size(), clicks) << "the shop already open: nothing, not even a report";
  Tap("BtnCloseShop");
  EXPECT_FALSE(PopupShop::IsShowing());
  EXPECT_FALSE(PopupTop::IsShowing()) << "the shop put the bar up, so it takes it down";
}

TEST_F(WeaponShopTest, EveryRewardIsOnDiskWhenItIsPaid) {
  // A process killed right after the claim starts again from what is saved.
  data.coin = 10;
  // Puts a baseline on disk. If a reward were kept only in memory, the relaunch would find 10
  // coins, level 2 and durability 1. The test itself saves nothing after this setup.
  data.Save();
  Weapon(WeaponName::mechete).level = 2;
  Weapon(WeaponName::axe).level = 1;
  Weapon(WeaponName::axe).hpCurrent = 1;
  weapons.Save();
  ads.rewardedAd = uitest::ScriptedAdmob::Rewarded::Watched;
  PopupShop::GetInstance()->Show(nullptr);
  Frames(1);
  const int packAmount = GameObject::Find("FreePack")->GetComponent<Grimwick::UI::PopupShopPack>()->coinAmount;
  Tap("BtnBuyRewarded");
  Tap("BtnCloseShop");
  OpenWeapons();
  Tap("UpgradeAd_mechete");
  Tap("RefillAd_axe");

  prefs.Restart();
  // Fresh managers take their values from the saved store; the fixture's own would still hold the
  // rewards in memory and prove nothing.
  Grimwick::Manager::ManagerData relaunched;
  relaunched.Load();
  EXPECT_EQ(relaunched.coin, 10 + packAmount) << "the free pack";
  Grimwick::Manager::ManagerWeapon weaponsRelaunched;
  weaponsRelaunched.Initialize();
  EXPECT_EQ(weaponsRelaunched.GetWeaponDetail(WeaponName::mechete)->level, 3) << "the upgrade by ad";
  EXPECT_EQ(weaponsRelaunched.GetWeaponDetail(WeaponName::axe)->hpCurrent, weapons.GetMaxHp(WeaponName::axe))
      << "the refill by ad";
}

TEST_F(WeaponShopTest, InALevelTheShopHasNoFreePackAndTheBarNoSettings) {
  // Set before Show, so the popups find the game in a level when they choose what to display.
  data.gameFlow = GameFlow::SceneGamePlay;
  PopupShop::GetInstance()->Show(nullptr);
  Frames(1);
  EXPECT_FALSE(Active("FreePack"));
  EXPECT_FALSE(Active("BtnSettings"));
}

TEST_F(WeaponShopTest, TheTopBarJoinsNoStackAndOpensShopAndSettings) {
  PopupTop::GetInstance()->Show(nullptr);
  Frames(1);
  EXPECT_EQ(ui.totalUi[Grimwick::UI::UiCategory::Popup].Count(), 0) << "the bar dims nothing";
  Tap("BtnTopShop");
  EXPECT_TRUE(PopupShop::IsShowing());
  Tap("BtnCloseShop");
  // Counterpart of the shop test, where the shop had put the bar up itself: closing the shop
  // removes the bar only in that case.
  EXPECT_TRUE(PopupTop::IsShowing()) << "the bar was up before the shop";
  Tap("BtnSettings");
  EXPECT_TRUE(Grimwick::UI::PopupSettings::IsShowing());
  const std::string log = Events();
  EXPECT_NE(log.find("button_shop"), std::string::npos);
  EXPECT_NE(log.find("button_settings"), std::string::npos);
}

TEST_F(WeaponShopTest, PromotionOpensTheOtherGamesStorePage) {
  // The button is built by hand here, since no popup brings it; its object name is what Tap looks
  // for.
  GameObject* button = GameObject::Create("Promotion");
  button->AddComponent<engine::RectTransform>();
  button->AddComponent<engine::Canvas>();
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  button->AddComponent<Grimwick::UI::Promotion>();
  Frames(1);
  Tap("Promotion");
  // Stops the test when no page was opened, so that opened[0] is never read from an empty list.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], Grimwick::UI::BuildSettings::promotionUrl);
}

}  // namespace
