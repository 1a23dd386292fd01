/*
 * Plays levels holding a prop, a prison or a pair of doors and checks what these do when hit,
 * waited on or walked up to. Props and prisons take damage by direct calls or by the player's
 * punch; the coins that fall come from a shared pool and count in the saved data once collected.
 * Much here depends on time, so many tests stop just before and just after a limit. Touches and
 * doors work through physics, so a few steps or a fraction of a second must pass between moving an
 * object and reading the result.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BoxSprite.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/level/Coin.h"
#include "game/level/Door.h"
#include "game/level/ItemsDestroy.h"
#include "game/level/Prison.h"
#include "game/level/TimerBar.h"
#include "game/ui/PopupHeal.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using engine::KeyCode;
using Grimwick::ServiceLocator;
using Grimwick::BehaviorItems::Coin;
using Grimwick::BehaviorItems::Door;
using Grimwick::BehaviorItems::ItemsDestroy;

class LevelObjectsTest : public GrimwickTest::LevelWorldTest {
 protected:
  // Null means either that no object of that name was found or that it lacks the component.
  template <class T>
  T* Part(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  const engine::Template* CoinPrefab() const { return engine::Template::Load("Prefab/Level/Coin"); }
  // Coins out in the level now; they go back to the pool as they are counted.
  static std::size_t TakeCoins() {
    std::size_t n = 0;
    // Switching the coin off is what ends the loop: Find then passes over it and gives the next
    // one, or null when none is left. The coins are not destroyed, so the pool's count stays the
    // same.
    while (engine::GameObject* coin = engine::GameObject::Find("Coin")) {
      coin->SetActive(false);
      ++n;
    }
    return n;
  }
};

TEST_F(LevelObjectsTest, PropBreaksAtExactlyZeroOnceAndItsWreckTakesNoMoreHits) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Crate", "name": "Crate", "position": [20, 0],
    "overrides": {"components": {"ItemsDestroy": {"hp": 10}}}})"));
  Play(1);
  ItemsDestroy* crate = Part<ItemsDestroy>("Crate");
  ASSERT_NE(crate, nullptr);
  // Taken before the first blow, so that the count after the drop can show whether new coins had
  // to be made.
  const std::size_t prewarmed = ServiceLocator::GetService<Grimwick::Manager::ManagerPool>()->CountOf(CoinPrefab());
  EXPECT_EQ(prewarmed, 5u) << "the most it can drop, made with the level";
  crate->TakeDamage(nullptr, 4);
  EXPECT_TRUE(crate->CanTakeDamage());
  EXPECT_EQ(TakeCoins(), 0u);
  crate->TakeDamage(nullptr, 6);
  EXPECT_FALSE(crate->CanTakeDamage()) << "10 - 4 - 6 = 0 breaks it";
  // The number is random, so only its lower bound is checked. Counting also clears these coins
  // away, which lets the last check see only what a second break would drop.
  EXPECT_GE(TakeCoins(), 3u);
  EXPECT_EQ(ServiceLocator::GetService<Grimwick::Manager::ManagerPool>()->CountOf(CoinPrefab()), prewarmed)
      << "the drop reused the pool's coins";
  EXPECT_FALSE(crate->itemCollider->IsEnabled());
  EXPECT_TRUE(crate->gameObject()->activeSelf()) << "the wreck stays";
  crate->TakeDamage(nullptr, 5);
  EXPECT_EQ(TakeCoins(), 0u) << "a second break never drops again";
}

TEST_F(LevelObjectsTest, DefaultDropIsThreeToFiveCoinsNeverSix) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Crate", "name": "Crate", "position": [20, 0]})"));
  Play(1);
  ItemsDestroy* crate = Part<ItemsDestroy>("Crate");
  std::set<std::size_t> counts;
  // The sets must be equal, so 3, 4 and 5 each have to turn up at least once and nothing else may.
  // One seed could not show that; sixty fixed ones do, and give the same draws on every run.
  for (int seed = 0; seed < 60; ++seed) {
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    // Called directly, without breaking the crate, so one crate can drop sixty times. TakeCoins
    // clears each drop before the next, or the counts would add up.
    crate->DropCoin();
    counts.insert(TakeCoins());
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{3, 4, 5}));
}

TEST_F(LevelObjectsTest, PlayersPunchBreaksAPropAndItsCoinsAreCollectedOnlyAfterTheirFirstSecond) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Crate", "name": "Crate", "position": [1.2, 0],
    "overrides": {"components": {"ItemsDestroy": {"hp": 1, "coinDrop": [1, 2]}}}})"));
  Play(1);
  Seconds(0.3f);
  Tap(KeyCode::J);
  Seconds(0.5f);
  ASSERT_FALSE(Part<ItemsDestroy>("Crate")->CanTakeDamage()) << "the punch landed";
  engine::GameObject* coin = engine::GameObject::Find("Coin");
  ASSERT_NE(coin, nullptr);
  // Wherever it flew, it is brought to the player while still young: it stays.
  coin->transform().SetPosition(PlayerController().transform().position() + engine::Vector3{0, 1, 0});
  // A few steps let physics report the touch, so the coin staying is a refusal and not a contact
  // still to come.
  Steps(3);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(data.coinEarn, 0);
  // Away from the player while its first second runs out, so that bringing it back makes a new
  // touch. The next test covers a touch that began early and never ended.
  coin->transform().SetPosition({40, 0, 0});
  Seconds(1.0f);
  coin->transform().SetPosition(PlayerController().transform().position() + engine::Vector3{0, 1, 0});
  Steps(3);
  EXPECT_FALSE(coin->activeSelf()) << "collected and back in the pool";
  EXPECT_EQ(data.coinEarn, 1);
}

TEST_F(LevelObjectsTest, ACoinLandingUnderAStandingPlayerIsCollectedOnceItsFirstSecondIsOver) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Crate", "name": "Crate", "position": [1.2, 0],
    "overrides": {"components": {"ItemsDestroy": {"hp": 1, "coinDrop": [1, 2]}}}})"));
  Play(1);
  Seconds(0.3f);
  Tap(KeyCode::J);
  Seconds(0.4f);
  engine::GameObject* coin = engine::GameObject::Find("Coin");
  ASSERT_NE(coin, nullptr);
  // It drops at the feet of the player, who does not move again: the touch begins while it is young.
  coin->transform().SetPosition(PlayerController().transform().position() + engine::Vector3{0, 0.4f, 0});
  // Stops the flight it was dropped with, which would otherwise carry it away from the feet.
  coin->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
  // Counted from the punch, about 0.4 + 0.3 = 0.7 seconds have passed at the first check, inside
  // the coin's first second. The 0.6 that follow bring it to about 1.3, with no new touch in
  // between.
  Seconds(0.3f);
  ASSERT_TRUE(coin->activeSelf()) << "still young";
  EXPECT_EQ(data.coinEarn, 0);
  Seconds(0.6f);
  EXPECT_FALSE(coin->activeSelf()) << "collected where it lies";
  EXPECT_EQ(data.coinEarn, 1);
}

TEST_F(LevelObjectsTest, EnemiesBlowsBreakNoPropOnlyThePlayersDo) {
  // A crate and a medic kit between the player and a brawler that comes to fight it.
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Crate", "name": "Crate", "position": [1.2, 0],
      "overrides": {"components": {"ItemsDestroy": {"hp": 1, "coinDrop": [1, 2]}}}},
    {"template": "Prefab/Level/MedicKit", "name": "MedicKit", "position": [1.2, 0]},
    {"template": "Prefab/Characters/EnemyBrawler", "name": "E", "position": [3, 0]})"));
  Play(1);
  const float fullHealth = PlayerState().Health();
  Seconds(6);
  // Shows that blows were really struck. Without it the checks below would also pass for a brawler
  // that never reached the player.
  ASSERT_LT(PlayerState().Health(), fullHealth) << "the brawler's blows landed";
  ASSERT_TRUE(Part<ItemsDestroy>("Crate")->CanTakeDamage());
  ASSERT_TRUE(Part<ItemsDestroy>("MedicKit")->CanTakeDamage());
  EXPECT_FALSE(Grimwick::UI::PopupHeal::IsShowing()) << "no heal offered for a kit nobody broke";
  EXPECT_EQ(data.coinEarn, 0);
  engine::GameObject::Find("E")->SetActive(false);
  Seconds(3);  // back on its feet, pushed back by the blows: it walks up to the crate again
  // Walks in short holds of 0.05 seconds and stops once x reaches 0.2, one unit from the crate at
  // 1.2. The limit of 40 turns, 2 seconds of holding, keeps the loop from running on if something
  // blocks the way.
  for (int i = 0; i < 40 && PlayerController().transform().position().x < 0.2f; ++i) Hold(KeyCode::RightArrow, 0.05f);
  Seconds(0.5f);
  Tap(KeyCode::J);
  Seconds(0.5f);
  EXPECT_FALSE(Part<ItemsDestroy>("Crate")->CanTakeDamage()) << "the player's punch still breaks it";
}

TEST_F(LevelObjectsTest, PrisonFreesItsHostageFourSecondsAfterBreaking) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Prison", "name": "Prison", "position": [20, 0]})"));
  auto& level = Play(1);
  EXPECT_EQ(level.numOfHostages(), 1);
  auto* prison = Part<Grimwick::BehaviorItems::Prison>("Prison");
  prison->TakeDamage(nullptr, 100);
  ASSERT_NE(prison->prisoner.Get(), nullptr);
  EXPECT_TRUE(prison->prisoner->activeSelf());
  EXPECT_EQ(level.rescued(), 0) << "not at the moment of breaking";
  // 3.9 seconds is just short of the four; the next 0.2 make 4.1. The hostage is visible through
  // the wait and counted as rescued only at its end.
  Seconds(3.9f);
  EXPECT_EQ(level.rescued(), 0);
  Seconds(0.2f);
  EXPECT_EQ(level.rescued(), 1);
  EXPECT_FALSE(prison->prisoner->activeSelf());
}

TEST_F(LevelObjectsTest, PrisonsTimerBarRunsDownOverTheWaitStandsStillWhilePausedAndGoesWithTheHostage) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Prison", "name": "Prison", "position": [20, 0]})"));
  auto& level = Play(1);
  auto* prison = Part<Grimwick::BehaviorItems::Prison>("Prison");
  Grimwick::BehaviorItems::TimerBar* bar = prison->timerBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->Showing()) << "no bar over an intact cage";
  prison->TakeDamage(nullptr, 100);
  EXPECT_TRUE(bar->Showing());
  EXPECT_FLOAT_EQ(bar->Fraction(), 1);
  Seconds(2);
  // Two of the four seconds are gone, so half is left. The tolerance of 0.02 is 0.08 seconds of
  // the wait, room for a few frames.
  EXPECT_NEAR(bar->Fraction(), 0.5f, 0.02f);
  engine::Time::SetTimeScale(0);
  Seconds(3);
  EXPECT_NEAR(bar->Fraction(), 0.5f, 0.02f) << "a popup holding time holds the bar";
  EXPECT_EQ(level.rescued(), 0);
  engine::Time::SetTimeScale(1);
  // The paused seconds do not count, so 2 + 1.9 = 3.9 have run and 0.1 / 4 = 0.025 of the bar is
  // left: nearly empty, yet still shown.
  Seconds(1.9f);
  EXPECT_TRUE(bar->Showing());
  EXPECT_LT(bar->Fraction(), 0.05f);
  Seconds(0.2f);
  EXPECT_EQ(level.rescued(), 1);
  EXPECT_FALSE(bar->Showing()) << "gone with the hostage";
}

TEST_F(LevelObjectsTest, PrisonTakenDownDuringItsWaitLeavesNoBarWhenSwitchedOnAgain) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Prison", "name": "Prison", "position": [20, 0]})"));
  Play(1);
  auto* prison = Part<Grimwick::BehaviorItems::Prison>("Prison");
  prison->TakeDamage(nullptr, 100);
  Seconds(1);
  // One second into the four, so the wait is cut off halfway. Switching the prison off must hide
  // the bar, and switching it on again must not bring back the one left over.
  prison->gameObject()->SetActive(false);
  EXPECT_FALSE(prison->timerBar->Showing());
  prison->gameObject()->SetActive(true);
  EXPECT_FALSE(prison->timerBar->Showing());
}

// Door A at x = 2 leads to door B at x = 12 of the same floor.
std::string Doors() {
  // Each door names the other as its exit, and DoorA does so before DoorB appears in the list, so
  // the references cannot depend on the order of the objects.
  return R"({"template": "Prefab/Level/Door", "name": "DoorA", "position": [2, 4],
     "overrides": {"components": {"Door": {"exitDoor": {"ref": "../DoorB"}}}}},
    {"template": "Prefab/Level/Door", "name": "DoorB", "position": [12, 4],
     "overrides": {"components": {"Door": {"exitDoor": {"ref": "../DoorA"}}}}})";
}

TEST_F(LevelObjectsTest, UpAtADoorGoesThroughIt) {
  WriteLevel(1, Level(Doors()));
  Play(1);
  Hold(KeyCode::RightArrow, 0.25f);
  Seconds(0.5f);
  // The player has to be on the door's list before the key is pressed, or the press would have
  // nobody to move.
  ASSERT_EQ(Part<Door>("DoorA")->persons.size(), 1u);
  Tap(KeyCode::R);
  Steps(2);
  EXPECT_NEAR(PlayerController().transform().position().x, 12, 0.05);
  Seconds(0.5f);
  EXPECT_TRUE(Part<Door>("DoorA")->persons.empty()) << "the leave rule took the player off";
  EXPECT_EQ(Part<Door>("DoorB")->persons.size(), 1u);
}

TEST_F(LevelObjectsTest, DoorOpensOnTheFirstClosesWhenBothLeftAndMovesBoth) {
  WriteLevel(1, Level(Doors()));
  std::filesystem::create_directories(root / "Test");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before Load reads it. No gravity keeps a walker where it is put, and trigger colliders keep
  // two of them from pushing each other apart.
  std::ofstream(root / "Test/Walker.json") << R"({"name": "Walker", "components": [
      {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "freezeRotation": true},
      {"type": "BoxCollider2D", "size": [0.5, 1.6], "offset": [0, 0.8], "isTrigger": true}],
    "children": [{"name": "Reach", "components": [{"type": "AttachObjects"}]}]})";
  Play(1);
  // Takes the player far from both doors, so that the list holds walkers alone and its size can be
  // checked exactly.
  PlayerController().transform().SetPosition({-20, 0, 0});
  Seconds(0.2f);
  Door* door = Part<Door>("DoorA");
  engine::GameObject* a = engine::Template::Load("Test/Walker")->Instantiate();
  a->transform().SetPosition({1.8f, 0});
  Seconds(0.2f);
  EXPECT_EQ(door->doorSprite->color, door->spriteOpen);
  engine::GameObject* b = engine::Template::Load("Test/Walker")->Instantiate();
  b->transform().SetPosition({2.2f, 0});
  Seconds(0.2f);
  ASSERT_EQ(door->persons.size(), 2u);
  // Called directly in place of a key press, with an empty callback. One call has to move both
  // walkers, from 1.8 and 2.2 to the exit's x of 12.
  door->OnAttach(Grimwick::InputKey::Interact, engine::Callback());
  EXPECT_NEAR(a->transform().position().x, 12, 1e-3);
  EXPECT_NEAR(b->transform().position().x, 12, 1e-3);
  Seconds(0.2f);
  EXPECT_TRUE(door->persons.empty());
  EXPECT_EQ(door->doorSprite->color, door->spriteClose);
  // Both are put back and then taken away one at a time, since leaving together could not show
  // that the door waits for the last one.
  a->transform().SetPosition({2, 0});
  b->transform().SetPosition({2, 0});
  Seconds(0.2f);
  a->transform().SetPosition({-30, 0});
  Seconds(0.2f);
  EXPECT_EQ(door->doorSprite->color, door->spriteOpen) << "one still stands there";
  b->transform().SetPosition({-30, 0});
  Seconds(0.2f);
  EXPECT_EQ(door->doorSprite->color, door->spriteClose);
}

}  // namespace
