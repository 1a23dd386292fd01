/*
 * Plays short levels in the real gameplay scene and checks the screens that open over them:
 * victory, defeat, game over, heal, pause, shop, timer and weapon buttons. A test writes a level
 * file, starts it with Play, then drives it with held keys, taps on named buttons and passing
 * time. It reads the outcome from the popups, the player's state, the shared game data and the
 * time scale. Ads are scripted, so their result must be chosen before the tap that asks for one.
 * Popups that stop the game leave the global time scale at 0, which the fixture puts back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/BoxSprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterState.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/ServiceInitialize.h"
#include "game/level/EndGate.h"
#include "game/ui/Notification.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupDefeat.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupHeal.h"
#include "game/ui/PopupPause.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupTop.h"
#include "game/ui/PopupVictory.h"
#include "game/ui/SceneGamePlay.h"
#include "game/ui/UiTimer.h"
#include "game/weapons/Content.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using engine::KeyCode;
using Grimwick::ServiceLocator;
using Grimwick::WeaponName;
using Grimwick::Controller::ControllerLevel;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::PopupDefeat;
using Grimwick::UI::PopupGameOver;
using Grimwick::UI::PopupHeal;
using Grimwick::UI::PopupShop;
using Grimwick::UI::PopupTop;
using Grimwick::UI::PopupVictory;
using Grimwick::UI::SceneGamePlay;
using uitest::Active;
using uitest::TextOf;

// An exit close to the start: holding right for 1.5 s, as the tests do, is enough to walk into it.
std::string Gate() {
  return R"({"name": "Gate", "position": [3, 1.5], "components": [{"type": "BoxCollider2D", "size": [1, 3]}, {"type": "EndGate"}]})";
}

// The real gameplay scene over a level of the test's own, played through the screen's taps.
class GamePlayScreensTest : public GrimwickTest::LevelWorldTest {
 protected:
  using Ad = uitest::ScriptedAdmob::Rewarded;

  // The time scale is global, and a test may end with a popup still holding it at 0; the next
  // test's level would then stand still.
  ~GamePlayScreensTest() override { engine::Time::SetTimeScale(1); }

  void UseAds(Ad ad) { ads.rewardedAd = ad; }

  // The tap is only queued by name; the step that follows delivers it, so results can be checked
  // right after the call.
  void TapUi(const std::string& name) {
    world.input().FeedNamedTap(name);
    Steps(1);
  }
  // Down, then the 2 s until the level offers the revive.
  void Fall() {
    PlayerState().SetHealth(0);
    Seconds(2.2f);
  }
  Grimwick::Manager::ManagerWeapon& Weapons() const {
    return *ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
  }
  // Loads a second copy from storage, so it shows what was really saved and not the live balance
  // in data.
  std::int32_t SavedCoins() {
    Grimwick::Manager::ManagerData saved;
    saved.Load();
    return saved.coin;
  }

  uitest::ScriptedAdmob ads{Ad::Unavailable};
};

TEST_F(GamePlayScreensTest, VictoryPaysTheLevelsCoinsPlus100OrPlus500ForAWatchedAdAndSavesAtOnce) {
  struct Case {
    const char* button;
    Ad ad;
    std::int32_t paid;
  };
  // The seven coins of the level are added to the button's reward: 7 + 100 = 107 for the plain
  // claim, which needs no ad, and 7 + 500 = 507 for the watched one.
  for (const Case& c : {Case{"BtnClaim", Ad::Unavailable, 107}, Case{"BtnRewarded", Ad::Watched, 507}}) {
    SCOPED_TRACE(c.button);
    UseAds(c.ad);
    // Both cases share one fixture, so without this the second would count the first one's
    // interstitial as well.
    ads.interstitials = 0;
    WriteLevel(1, Level(Gate()));
    data.coin = 1000;
    data.gameFlow = Grimwick::GameFlow::SceneGamePlay;
    ControllerLevel& level = Play(1);
    data.coinEarn = 7;  // seven coins picked up on the way
    Hold(KeyCode::RightArrow, 1.5f);
    ASSERT_TRUE(level.won);
    ASSERT_TRUE(PopupVictory::IsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(ads.interstitials, 1) << "as the popup opened";
    TapUi(c.button);
    EXPECT_EQ(data.coin, 1000 + c.paid);
    EXPECT_EQ(SavedCoins(), 1000 + c.paid) << "saved before the scene changes";
    EXPECT_EQ(data.gameFlow, Grimwick::GameFlow::SceneHome);
  }
}

TEST_F(GamePlayScreensTest, AnAdNotWatchedToTheEndPaysNothing) {
  // Neither a missing ad nor one broken off pays, and not even the seven coins are added yet. Only
  // the missing ad is checked for its explanation.
  for (Ad ad : {Ad::Unavailable, Ad::Skipped}) {
    UseAds(ad);
    WriteLevel(1, Level(Gate()));
    data.coin = 1000;
    Play(1);
    data.coinEarn = 7;
    Hold(KeyCode::RightArrow, 1.5f);
    TapUi("BtnRewarded");
    EXPECT_EQ(data.coin, 1000);
    EXPECT_TRUE(PopupVictory::IsShowing()) << "still there to take the plain reward";
    if (ad == Ad::Unavailable) {
      ASSERT_TRUE(PopupConfirm::IsShowing());
      EXPECT_EQ(PopupConfirm::GetInstance()->txtContent->text, Grimwick::Content::noAd);
    }
  }
}

TEST_F(GamePlayScreensTest, ElapsedTimeShowsMinutesAndSecondsWithoutHours) {
  // Seconds are cut, not rounded, so 59.99 stays at 00:59. Whole hours are dropped: 3725 s is 1 h
  // 2 min 5 s and shows as 02:05. Negative, NaN and infinite times all fall back to 00:00.
  const std::pair<float, const char*> cases[] = {{75.4f, "01:15"},
                                                 {3725, "02:05"},
                                                 {0, "00:00"},
                                                 {59.99f, "00:59"},
                                                 {-3, "00:00"},
                                                 {std::numeric_limits<float>::quiet_NaN(), "00:00"},
                                                 {std::numeric_limits<float>::infinity(), "00:00"}};
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(PopupVictory::FormatTime(seconds), shown) << seconds;
}

// The price climbs with each revive, however it was paid. From 2000 coins the first costs 500 and
// leaves 1500, the second is offered at 1000 but taken by ad, and the third has no coin price at
// all.
TEST_F(GamePlayScreensTest, RevivePriceIs500Then1000ThenNoCoinButtonWhileTheAdReviveStays) {
  UseAds(Ad::Watched);
  WriteLevel(1, Level(""));
  data.coin = 2000;
  Play(1);
  Fall();
  ASSERT_TRUE(PopupDefeat::IsShowing());
  EXPECT_EQ(PopupDefeat::GetInstance()->txtCost->text, "500");
  TapUi("BtnReviveByCoin");
  EXPECT_EQ(data.coin, 1500);
  EXPECT_FALSE(PopupDefeat::IsShowing());
  EXPECT_EQ(PlayerState().Health(), PlayerState().maxHealth);
  EXPECT_EQ(engine::Time::timeScale(), 1);

  Fall();
  ASSERT_TRUE(PopupDefeat::IsShowing());
  EXPECT_EQ(PopupDefeat::GetInstance()->txtCost->text, "1000");
  TapUi("BtnReviveByAd");
  EXPECT_EQ(data.coin, 1500) << "the ad revive is free";
  EXPECT_FALSE(PopupDefeat::IsShowing());

  Fall();
  ASSERT_TRUE(PopupDefeat::IsShowing());
  // The button is gone although 1500 coins are left, so it is the number of revives that hides it
  // and not the balance.
  EXPECT_FALSE(Active("BtnReviveByCoin"));
  EXPECT_TRUE(Active("BtnReviveByAd"));
  TapUi("BtnReviveByAd");
  EXPECT_GT(PlayerState().Health(), 0);
}

TEST_F(GamePlayScreensTest, OutOfCoinsConfirmationFreezesTheCountdownThenTheGameOverFollowsInRealTime) {
  WriteLevel(1, Level(""));
  // One coin short of the first price of 500.
  data.coin = 499;
  ControllerLevel& level = Play(1);
  Fall();
  ASSERT_TRUE(PopupDefeat::IsShowing());
  TapUi("BtnReviveByCoin");
  EXPECT_EQ(data.coin, 499) << "the balance test comes first";
  ASSERT_TRUE(PopupConfirm::IsShowing());
  EXPECT_EQ(PopupConfirm::GetInstance()->txtContent->text, Grimwick::Content::noCoin);
  // Longer than the whole countdown, which the waits below show to last roughly 3 s. The defeat
  // popup would be gone by now if it had kept counting.
  Seconds(5);
  EXPECT_TRUE(PopupDefeat::IsShowing()) << "frozen behind the confirmation";
  TapUi("BtnNo");
  ASSERT_FALSE(PopupConfirm::IsShowing());
  // Brackets the end of the countdown: still open after 2.5 s, closed after 3.2 s. The time scale
  // is 0 throughout, so a countdown on game time would never get there.
  Seconds(2.5f);
  EXPECT_TRUE(PopupDefeat::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the countdown runs on real time";
  Seconds(0.7f);
  EXPECT_FALSE(PopupDefeat::IsShowing());
  EXPECT_TRUE(PopupGameOver::IsShowing());
  EXPECT_EQ(TextOf("Hint"), PopupGameOver::kFellText) << "not the hostages' time";
  EXPECT_FALSE(level.reviveOffered && PopupDefeat::IsShowing());
  EXPECT_EQ(ads.interstitials, 1) << "as the game over opened";
  TapUi("BtnHome");
  EXPECT_EQ(data.gameFlow, Grimwick::GameFlow::SceneHome);
  // One interstitial came with the game over and a second comes with leaving it, hence two in all.
  EXPECT_EQ(ads.interstitials, 2) << "and again on the way home";
}

TEST_F(GamePlayScreensTest, DefeatBringsTheTopBarAndOutOfCoinsYesOpensTheShopWhileTheCountdownWaits) {
  WriteLevel(1, Level(""));
  data.coin = 100;
  data.gameFlow = Grimwick::GameFlow::SceneGamePlay;  // as "Loading" left it
  Play(1);
  Fall();
  ASSERT_TRUE(PopupDefeat::IsShowing());
  EXPECT_TRUE(PopupTop::IsShowing()) << "the balance is in sight";
  EXPECT_EQ(TextOf("TxtCoin"), "100");
  EXPECT_FALSE(Active("BtnSettings")) << "no settings in a level";
  // With 100 coins against a price of 500, the tap leads to the out-of-coins question, and its yes
  // button leads on to the shop.
  TapUi("BtnReviveByCoin");
  TapUi("BtnYes");
  ASSERT_TRUE(PopupShop::IsShowing());
  EXPECT_FALSE(Active("FreePack"));
  Seconds(5);
  EXPECT_TRUE(PopupDefeat::IsShowing()) << "frozen behind the shop";
  TapUi("BtnCloseShop");
  ASSERT_FALSE(PopupShop::IsShowing());
  // The top bar belongs to whichever popup brought it up. Closing the shop must not take it away
  // from the defeat popup below, which still needs it to show the balance.
  EXPECT_TRUE(PopupTop::IsShowing()) << "the defeat popup put the bar up, not the shop";
  Seconds(3.5f);
  EXPECT_FALSE(PopupDefeat::IsShowing());
  EXPECT_TRUE(PopupGameOver::IsShowing());
  EXPECT_FALSE(PopupTop::IsShowing()) << "the bar goes with the defeat popup";
}

TEST_F(GamePlayScreensTest, HealAddsTwoHundredUpToTheMaximumForAWatchedAd) {
  UseAds(Ad::Watched);
  WriteLevel(1, Level(""));
  ControllerLevel& level = Play(1);
  // The first pair meets the cap: 150 + 200 would be 350 and stops at 300. The second stays below
  // it: 50 + 200 = 250. The maximum is set by hand so the sums don't depend on the character's own
  // value.
  for (const auto& [before, after] : {std::pair{150.0f, 300.0f}, std::pair{50.0f, 250.0f}}) {
    PlayerState().maxHealth = 300;
    PlayerState().SetHealth(before);
    level.Popups().ShowHeal();
    Steps(1);
    ASSERT_TRUE(PopupHeal::IsShowing());
    TapUi("BtnHealUp");
    EXPECT_EQ(PlayerState().Health(), after) << before;
    EXPECT_FALSE(PopupHeal::IsShowing());
  }
}

TEST_F(GamePlayScreensTest, ScreenShowsTheLevelTheMessagesAndTheBannerFadesInRealTime) {
  // The enemy stands at x = 30, far behind the exit at x = 3, so it is still alive when the player
  // reaches the gate and the banner asks for the enemies first.
  WriteLevel(
      3,
      Level(
          R"({"name": "Gate", "position": [3, 1.5], "components": [{"type": "BoxCollider2D", "size": [1, 3]}, {"type": "EndGate"}]},
    {"template": "Prefab/Characters/EnemyBrawler", "name": "E", "position": [30, 0]})"));
  Play(3);
  EXPECT_EQ(TextOf("TxtLevel"), "LEVEL 3");
  ASSERT_NE(ServiceLocator::GetService<Grimwick::Controller::ILevelPopups>(), nullptr);
  Hold(KeyCode::RightArrow, 1.5f);
  auto* banner = ServiceLocator::GetService<SceneGamePlay>()->notification.Get();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->Showing());
  EXPECT_EQ(banner->txtNotification->text, ControllerLevel::kEliminateText);
  Seconds(3);
  EXPECT_FALSE(banner->Showing());
}

TEST_F(GamePlayScreensTest, WeaponSwitchIsHiddenWithBareHandsOnlyAndTheLayoutFollowsTheWeapon) {
  // Level 0 means not owned. With all five taken away only bare hands remain, and there is nothing
  // to switch to.
  for (WeaponName w :
       {WeaponName::pistol, WeaponName::machinegun, WeaponName::pipe, WeaponName::mechete, WeaponName::axe}) {
    Weapons().GetWeaponDetail(w)->level = 0;
  }
  WriteLevel(1, Level(""));
  Play(1);
  PlayerState().currentWeapon = WeaponName::kick_and_punch;
  Steps(2);
  EXPECT_FALSE(Active("BtnChangeWeapon"));
  EXPECT_TRUE(Active("BtnBunch"));
  EXPECT_FALSE(Active("WeaponBar"));

  // A pipe next in line after bare hands, and a gun after it.
  auto* pipe = Weapons().GetWeaponDetail(WeaponName::pipe);
  pipe->level = 1;
  // Being owned isn't enough to join the round: the weapon must also have some of its hp left.
  pipe->hpCurrent = Weapons().GetMaxHp(WeaponName::pipe);
  auto* pistol = Weapons().GetWeaponDetail(WeaponName::pistol);
  pistol->level = 1;
  pistol->hpCurrent = 1;
  // The weapon details were changed directly, so the screen has to be told to look at them again.
  ServiceLocator::GetService<SceneGamePlay>()->UpdateBtnChangeWeapon();
  EXPECT_TRUE(Active("BtnChangeWeapon"));
  TapUi("BtnChangeWeapon");
  EXPECT_EQ(PlayerState().currentWeapon, WeaponName::pipe);
  EXPECT_TRUE(Active("BtnMelee")) << "ui3";
  EXPECT_FALSE(Active("BtnBunch"));
  EXPECT_TRUE(Active("WeaponBar"));

  TapUi("BtnChangeWeapon");  // round past the unowned ones to the gun
  EXPECT_EQ(PlayerState().currentWeapon, WeaponName::pistol);
  EXPECT_TRUE(Active("JoystickAim"));
  EXPECT_FALSE(Active("BtnMelee"));
  EXPECT_TRUE(Active("WeaponBar"));

  // The gun runs out: bare hands come next in WeaponName order, and the bar goes with the gun.
  pistol->hpCurrent = 0;
  // Stands for the gun firing its last shot: its hp is at 0 and the event is what makes the game
  // pick another weapon.
  ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>()->DispatcherListener(
      Grimwick::Manager::MyEventId::ChangeWeapon);
  Steps(1);
  EXPECT_EQ(PlayerState().currentWeapon, WeaponName::kick_and_punch);
  EXPECT_TRUE(Active("BtnBunch")) << "ui1 after the gun ran out";
  EXPECT_FALSE(Active("JoystickAim"));
  EXPECT_FALSE(Active("WeaponBar"));

  TapUi("BtnChangeWeapon");  // to the pipe, the worn-out gun left out of the round
  EXPECT_EQ(PlayerState().currentWeapon, WeaponName::pipe);
  EXPECT_TRUE(Active("BtnMelee"));
  EXPECT_TRUE(Active("WeaponBar"));

  PlayerState().active = false;  // busy: riding, knocked out
  // Makes sure the state really forbids a change before the tap is tried; otherwise the check
  // below would prove nothing.
  ASSERT_FALSE(PlayerState().CanChangeWeapon());
  TapUi("BtnChangeWeapon");
  EXPECT_EQ(PlayerState().currentWeapon, WeaponName::pipe) << "no switch while busy";
}

TEST_F(GamePlayScreensTest, QTheButtonAndAWornOutGunAllGoRoundInWeaponNameOrder) {
  // Owned: both guns, bare hands and the pipe; the blades are not.
  for (WeaponName w : {WeaponName::pistol, WeaponName::machinegun, WeaponName::pipe}) {
    auto* detail = Weapons().GetWeaponDetail(w);
    detail->level = 1;
    detail->hpCurrent = Weapons().GetMaxHp(w);
  }
  for (WeaponName w : {WeaponName::mechete, WeaponName::axe}) Weapons().GetWeaponDetail(w)->level = 0;
  WriteLevel(1, Level(""));
  Play(1);
  PlayerState().currentWeapon = WeaponName::pistol;
  Steps(2);
  // The full circle from the pistol, ending on the pistol. The second loop can therefore start
  // from the same place and must see the same order.
  const std::vector<WeaponName> round = {WeaponName::machinegun, WeaponName::kick_and_punch, WeaponName::pipe,
                                         WeaponName::pistol};
  for (WeaponName expected : round) {
    Tap(KeyCode::Q);
    Seconds(0.3f);
    EXPECT_EQ(PlayerState().currentWeapon, expected) << "Q";
  }
  for (WeaponName expected : round) {
    TapUi("BtnChangeWeapon");
    Seconds(0.3f);
    EXPECT_EQ(PlayerState().currentWeapon, expected) << "the button";
  }
  // The pistol runs dry while firing: the machine gun comes next, picked once, with the gun layout.
  ASSERT_EQ(PlayerState().currentWeapon, WeaponName::pistol);
  // Two left, so holding fire for 1.5 s empties it. The change must be handled once only: a second
  // step in the round would pass the machine gun and land on bare hands.
  Weapons().GetWeaponDetail(WeaponName::pistol)->hpCurrent = 2;
  Hold(KeyCode::H, 1.5f);
  EXPECT_LE(Weapons().GetWeaponDetail(WeaponName::pistol)->hpCurrent, 0) << "fired dry";
  EXPECT_EQ(PlayerState().currentWeapon, WeaponName::machinegun);
  EXPECT_TRUE(Active("JoystickAim"));
  EXPECT_TRUE(Active("WeaponBar"));
}

TEST_F(GamePlayScreensTest, QuittingFromTheGameOverAddsNoQuitAfterTheFail) {
  WriteLevel(1, Level(""));
  Play(1);
  Fall();
  ASSERT_TRUE(PopupDefeat::IsShowing());
  // Bounded to 60 waits of half a second, so a countdown that never ends fails the check below and
  // doesn't hang the run.
  for (int i = 0; i < 60 && !PopupGameOver::IsShowing(); ++i) Seconds(0.5f);  // the revive offer runs out
  ASSERT_TRUE(PopupGameOver::IsShowing());
  Grimwick::ServiceInitialize::TrackQuit();  // what quitting the app reports
  std::vector<std::string> results;
  for (const auto& e : sink.Events()) {
    // Collects the result text of each play event in the order sent, which lets the last one be
    // checked as the failure and the whole list searched for a quit.
    if (e["event"] == "track_play") results.push_back(e["params"][2]["text"].get<std::string>());
  }
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.back(), "level_fail");
  EXPECT_EQ(std::count(results.begin(), results.end(), "level_quit"), 0);
}

TEST_F(GamePlayScreensTest, TimerBarShrinksThenGoesForGoodWhenTheHostagesAreFree) {
  WriteLevel(1, Level("", 10));
  ControllerLevel& level = Play(1);
  Steps(1);
  engine::GameObject* timer = engine::GameObject::Find("TimerBar");
  ASSERT_NE(timer, nullptr);
  engine::RectTransform* fill = timer->GetComponent<Grimwick::UI::UiTimer>()->progressBar.Get();
  ASSERT_NE(fill, nullptr);
  const float full = fill->size.x;
  Seconds(5);
  // After 5 of the 10 s the bar should be about half as wide, in step with the level's clock. The
  // second check is needed because the first would also hold if neither the clock nor the bar had
  // moved.
  EXPECT_NEAR(fill->size.x, full * level.duration() / 10, full * 0.02f);
  EXPECT_LT(fill->size.x, full * 0.6f);
  // One hostage appears and is freed at once, so every hostage of the level is now free.
  level.HostageSpawn();
  level.HostageRecurse();
  Steps(1);
  EXPECT_FALSE(Active("TimerBar"));
  EXPECT_TRUE(Active("TxtRescued"));
  // Together with the 5 s before, this passes the level's 10 s limit, and the bar must not come
  // back when it does.
  Seconds(6);
  EXPECT_FALSE(Active("TimerBar")) << "for good";
}

TEST_F(GamePlayScreensTest, TheTimerShowsOnlyWhileAHostageIsLockedUpWithItsSeconds) {
  WriteLevel(1, Level("", 10));
  ControllerLevel& level = Play(1);
  Steps(1);
  engine::GameObject* timer = engine::GameObject::Find("TimerBar");
  ASSERT_NE(timer, nullptr);
  auto* back = timer->GetComponent<engine::Image>();
  engine::GameObject* fill = timer->GetComponent<Grimwick::UI::UiTimer>()->progressBar->gameObject();
  engine::Text* seconds = timer->GetComponent<Grimwick::UI::UiTimer>()->txtValue.Get();
  ASSERT_NE(seconds, nullptr);
  // The bar's picture is switched off through its own component, and the fill is checked
  // separately as an object.
  EXPECT_FALSE(back->IsEnabled()) << "no hostage: no clock";
  EXPECT_FALSE(fill->activeInHierarchy());
  level.HostageSpawn();
  Seconds(2.5f);
  EXPECT_TRUE(back->IsEnabled());
  EXPECT_TRUE(fill->activeInHierarchy());
  // About 7.5 of the 10 s are left, and the part second counts as a whole one.
  EXPECT_EQ(seconds->text, "8 s");
}

TEST_F(GamePlayScreensTest, EscapePAndStartPauseTheLevelAndEscapeOrBResumeIt) {
  WriteLevel(1, Level(""));
  Play(1);
  for (KeyCode pause : {KeyCode::Escape, KeyCode::P, KeyCode::GamepadStart}) {
    Tap(pause);
    ASSERT_TRUE(Grimwick::UI::PopupPause::IsShowing()) << static_cast<int>(pause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Each way in is paired with the back key of its own device. Escape both opens and closes the
    // popup, so the press that closes it must not also be taken as a new request to pause.
    Tap(pause == KeyCode::GamepadStart ? KeyCode::GamepadB : KeyCode::Escape);
    EXPECT_FALSE(Grimwick::UI::PopupPause::IsShowing()) << "closed by its back key, not opened again";
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
  Tap(KeyCode::GamepadB);  // in play B is a kick, never a screen's back
  EXPECT_FALSE(Grimwick::UI::PopupPause::IsShowing());
}

TEST_F(GamePlayScreensTest, GameOverSaysWhyAndRetryPlaysTheSameLevelThroughLoading) {
  WriteLevel(1, Level("", 2));
  ControllerLevel& level = Play(1);
  level.HostageSpawn();
  // Runs past the 2 s limit with the hostage still locked up, which gives the time-up reason and
  // not the fall.
  Seconds(2.5f);
  ASSERT_TRUE(PopupGameOver::IsShowing());
  EXPECT_EQ(TextOf("Hint"), PopupGameOver::kTimeUpText);
  engine::EventSystem* events = engine::EventSystem::Find();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->Focused(), nullptr);
  EXPECT_EQ(events->Focused()->gameObject()->name(), "BtnRetry") << "the main action has the focus";
  TapUi("BtnRetry");
  EXPECT_EQ(data.gameFlow, Grimwick::GameFlow::SceneGamePlay);
  EXPECT_EQ(data.currentLevel, 1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading");
}

TEST_F(GamePlayScreensTest, TheExitLooksBarredUntilTheHostagesAreFreeThenOpen) {
  // The gate stands at x = 30, out of the player's reach, so only its look is tested. Its box has
  // a green colour of its own, which must not tint the picture.
  WriteLevel(1, Level(R"({"name": "Gate", "position": [30, 1.5], "components": [
      {"type": "BoxCollider2D", "size": [1, 3]}, {"type": "BoxSprite", "size": [1, 3], "color": "#2e7d32"},
      {"type": "EndGate"}]})"));
  ControllerLevel& level = Play(1);
  level.HostageSpawn();
  Steps(2);
  auto* gate = engine::GameObject::Find("Gate")->GetComponent<Grimwick::Controller::EndGate>();
  auto* look = gate->gameObject()->GetComponent<engine::BoxSprite>();
  EXPECT_EQ(gate->shownOpen(), 0);
  EXPECT_TRUE(look->HasSprite());
  EXPECT_EQ(look->color, engine::Color::White()) << "the picture is not tinted by the plain box's colour";
  level.HostageRecurse();
  Steps(1);
  EXPECT_EQ(gate->shownOpen(), 1);
}

TEST_F(GamePlayScreensTest, LeavingTheLevelEmptiesThePool) {
  WriteLevel(1, Level(""));
  Play(1);
  auto* pool = ServiceLocator::GetService<Grimwick::Manager::ManagerPool>();
  const engine::Template* prefab = engine::Template::Load("Prefab/Characters/Player");
  // The pool counts by template, so the same prefab pointer is used for spawning and for both
  // counts.
  ASSERT_NE(pool->Spawn(prefab, nullptr, {20, 0}, engine::Quaternion{}), nullptr);
  ASSERT_EQ(pool->CountOf(prefab), 1u);
  // The pool is a service and is still there after the scene change; the objects it held belonged
  // to the level and must be gone from its count.
  world.LoadSceneNow("Loading");
  Steps(1);
  EXPECT_EQ(pool->CountOf(prefab), 0u);
}

}  // namespace
