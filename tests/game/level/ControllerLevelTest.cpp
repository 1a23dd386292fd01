/*
 * Plays small levels written on the spot and checks how ControllerLevel counts hostages and
 * enemies, settles a win, a fall or a time out, and reports the outcome. A test writes its level
 * first and then calls Play, which needs a level to load. From there it drives the game with held
 * keys, passing seconds or direct calls to the controller. The results are read from the
 * controller's own state, the saved data and the events gathered in the sink.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerEvents.h"
#include "game/enemies/ControllerEnemy.h"
#include "game/level/ControllerLevel.h"
#include "game/ui/Notification.h"
#include "game/ui/SceneGamePlay.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::KeyCode;
using Grimwick::ServiceLocator;
using Grimwick::Controller::ControllerLevel;

// A gate 3 units right of the player, and what else the case needs.
std::string Gate() {
  // One object with no trailing comma: a case that needs more in its level appends a comma and the
  // next object, as the one with the locked hostage does.
  return R"({"name": "Gate", "position": [3, 1.5], "components": [{"type": "BoxCollider2D", "size": [1, 3]}, {"type": "EndGate"}]})";
}

class ControllerLevelTest : public GrimwickTest::LevelWorldTest {
 protected:
  // With an empty result the event's name alone decides. Otherwise the text of its third parameter
  // must match too, so a result may be given only for events that carry it there, as track_play
  // does.
  int Count(const std::string& event, const std::string& result = "") {
    int n = 0;
    for (const auto& e : sink.Events()) {
      if (e["event"] != event) continue;
      if (result.empty() || e["params"][2]["text"] == result) ++n;
    }
    return n;
  }
  struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
  };
};

TEST_F(ControllerLevelTest, RegistersBeforeItsTemplateAndTakesTheLevelsTimeLimit) {
  WriteLevel(4, Level(R"({"template": "Prefab/Characters/EnemyBrawler", "name": "E", "position": [12, 0]})", 45));
  ControllerLevel& level = Play(4);
  EXPECT_NEAR(level.duration(), 45 - engine::Time::deltaTime(), 1e-4) << "LevelDataBase handed its limit over";
  EXPECT_EQ(engine::GameObject::Find("Data"), nullptr) << "and removed its own object";
  EXPECT_EQ(level.numOfEnemies(), 1);
  EXPECT_EQ(level.numOfHostages(), 0);
  EXPECT_EQ(ServiceLocator::GetService<Grimwick::Manager::ManagerAI>()->listAi().size(), 1u)
      << "the registry's new game came before the enemy registered";
  EXPECT_EQ(Count("conversion_play"), 1);
  EXPECT_EQ(data.coinEarn, 0);
}

TEST_F(ControllerLevelTest, GateWinsOnceWithoutPrisonsAndReportsTheBoostersUsed) {
  WriteLevel(1, Level(Gate(), 0.5f));
  ControllerLevel& level = Play(1);
  // The pipe's uses add up to 1.5 + 1.0 = 2.5 and are reported as 2; the pistol's 0.4 becomes 0
  // and is reported all the same.
  level.Use(Grimwick::WeaponName::pipe, 1.5f);
  level.Use(Grimwick::WeaponName::pipe, 1.0f);
  level.Use(Grimwick::WeaponName::pistol, 0.4f);
  Seconds(1);  // past the time limit: without hostages it changes nothing
  EXPECT_FALSE(level.gameOver);
  Hold(KeyCode::RightArrow, 1.5f);
  Hold(KeyCode::RightArrow, 0.5f);  // touching it again
  EXPECT_TRUE(level.won);
  EXPECT_EQ(data.currentLevel, 2) << "raised by exactly 1";
  EXPECT_EQ(Count("track_play", "level_completed"), 1);
  EXPECT_EQ(Count("conversion_complete_level_1"), 1);
  std::vector<std::string> boosters;
  for (const auto& e : sink.Events()) {
    if (e["event"] == "track_booster") {
      boosters.push_back(e["params"][3]["text"].get<std::string>() + "=" + e["params"][5]["int"].dump());
    }
  }
  EXPECT_EQ(boosters, (std::vector<std::string>{"pistol=0", "pipe=2"})) << "map order, amounts truncated";
  EXPECT_FALSE(ServiceLocator::GetService<Grimwick::Manager::ManagerAI>()->playing);
}

TEST_F(ControllerLevelTest, SwingsWithBareHandsAreNoBoosterUsedAtTheWin) {
  WriteLevel(1, Level(Gate()));
  ControllerLevel& level = Play(1);
  // Must hold before the swings: with a weapon in hand they would wear it, and that wear is
  // entered as a booster used.
  ASSERT_EQ(PlayerState().currentWeapon, Grimwick::WeaponName::kick_and_punch);
  for (int i = 0; i < 3; ++i) {
    Tap(KeyCode::L);
    Seconds(0.8f);
  }
  Hold(KeyCode::RightArrow, 1.5f);
  ASSERT_TRUE(level.won);
  EXPECT_EQ(Count("track_booster"), 0) << "bare hands spend nothing";
  // The map itself has to be empty: an entry below 1 would still be reported, with the amount 0.
  EXPECT_TRUE(level.boosterUsed.empty());
}

TEST_F(ControllerLevelTest, GateWithAHostageLockedAndEnemiesAliveShowsOnlyTheHostageMessage) {
  WriteLevel(1,
             Level(Gate() + R"(, {"template": "Prefab/Characters/EnemyBrawler", "name": "E", "position": [30, 0]})"));
  ControllerLevel& level = Play(1);
  // Raises the hostage count without a prison in the level, so no cage has to be broken to free it
  // again.
  level.HostageSpawn();
  Hold(KeyCode::RightArrow, 1.5f);
  EXPECT_FALSE(level.won);
  auto* banner = ServiceLocator::GetService<Grimwick::UI::SceneGamePlay>()->notification.Get();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->Showing());
  EXPECT_EQ(banner->txtNotification->text, ControllerLevel::kRescueText);
  // With the hostage gone only the brawler at x = 30 holds the win back. The gate's entry is
  // called directly, as the player already stands at the gate and need not walk in again.
  level.HostageRecurse();
  level.OnEndGateEnter();
  EXPECT_FALSE(level.won) << "the enemy still stands";
}

TEST_F(ControllerLevelTest, FreeingTheLastHostageRaisesRescuedOnce) {
  WriteLevel(1, Level(""));
  ControllerLevel& level = Play(1);
  level.HostageSpawn();
  level.HostageSpawn();
  Counter rescued;
  auto* events = ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>();
  events->AddListener(Grimwick::Manager::MyEventId::Rescued, engine::Callback::Bind(&rescued, &Counter::Hit));
  // Two were counted in, so the first release goes from 2 to 1 and stays silent; the second
  // reaches 0 and raises the event.
  level.HostageRecurse();
  EXPECT_EQ(rescued.calls, 0);
  level.HostageRecurse();
  EXPECT_EQ(rescued.calls, 1);
  // The counter is a local bound by its address, so the listener has to go before the test
  // returns. An equal callback, built from the same object and method, is what finds it.
  events->RemoveListener(Grimwick::Manager::MyEventId::Rescued, engine::Callback::Bind(&rescued, &Counter::Hit));
}

TEST_F(ControllerLevelTest, FallDimsAtOnceOffersTheReviveAfterTwoUnpausedSecondsAndReviveIsTracked) {
  WriteLevel(1, Level(""));
  ControllerLevel& level = Play(1);
  ASSERT_NE(level.dim.Get(), nullptr);
  PlayerState().SetHealth(0);
  PlayerState().SetHealth(0);  // later changes while down do not offer a second revive
  EXPECT_TRUE(level.dim->activeSelf());
  // Unpaused time adds up to 1 + 0.9 = 1.9 seconds at the second check, just short of two, and to
  // 2.1 at the third. The three paused seconds between would have passed the mark long before.
  Seconds(1);
  engine::Time::SetTimeScale(0);
  Seconds(3);
  EXPECT_FALSE(level.reviveOffered) << "paused time does not count";
  engine::Time::SetTimeScale(1);
  Seconds(0.9f);
  EXPECT_FALSE(level.reviveOffered);
  Seconds(0.2f);
  EXPECT_TRUE(level.reviveOffered);
  level.OnRevive();
  EXPECT_FALSE(level.dim->activeSelf());
  EXPECT_EQ(PlayerState().Health(), PlayerState().maxHealth);
  EXPECT_EQ(Count("track_play", "level_revive"), 1);
}

TEST_F(ControllerLevelTest, RescueTimerStandsStillWhilePausedAndTimeOutWithAHostageIsGameOver) {
  WriteLevel(1, Level("", 1));
  ControllerLevel& level = Play(1);
  // Without a hostage the limit running out changes nothing, so one has to be locked up for the
  // time out to count.
  level.HostageSpawn();
  engine::Time::SetTimeScale(0);
  const float left = level.duration();
  Seconds(5);
  EXPECT_FLOAT_EQ(level.duration(), left);
  EXPECT_FALSE(level.gameOver);
  engine::Time::SetTimeScale(1);
  Seconds(1.2f);
  EXPECT_TRUE(level.gameOver);
  EXPECT_FALSE(ServiceLocator::GetService<Grimwick::Manager::ManagerAI>()->playing);
  Seconds(0.5f);
  EXPECT_EQ(Count("track_play", "level_fail"), 1) << "showing an open popup again changes nothing";
}

TEST_F(ControllerLevelTest, MeleeWearIsAddedUpForTheLevel) {
  WriteLevel(1, Level(""));
  ControllerLevel& level = Play(1);
  auto* weapons = ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
  // Goes through the weapon manager and not the level's own Use, so it also checks that wear finds
  // its way from there to the level.
  weapons->Use(Grimwick::WeaponName::axe);
  weapons->Use(Grimwick::WeaponName::axe);
  const auto* axe = weapons->GetWeaponDetail(Grimwick::WeaponName::axe);
  ASSERT_NE(axe, nullptr);
  EXPECT_FLOAT_EQ(level.boosterUsed.at(Grimwick::WeaponName::axe), 2 * axe->hpPerHit);
}

TEST_F(ControllerLevelTest, ASavedLevelPastTheLastShippedOnePlaysTheLastOne) {
  // Level 2 is the last one written here, and its object named Two shows that it was loaded for
  // the saved 7. The saved number itself stays as it was.
  WriteLevel(2, Level(R"({"name": "Two"})"));
  testsupport::LogCapture log(true);
  ControllerLevel& level = Play(7);
  ASSERT_NE(level.levelRoot(), nullptr);
  EXPECT_NE(engine::GameObject::Find("Two"), nullptr);
  EXPECT_EQ(data.currentLevel, 7);
}

}  // namespace
