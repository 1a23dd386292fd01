#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/BoxSprite.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/level/Coin.h"
#include "game/level/Door.h"
#include "game/level/ItemsDestroy.h"
#include "game/level/Prison.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using engine::KeyCode;
using Grimwick::ServiceLocator;
using Grimwick::BehaviorItems::Coin;
using Grimwick::BehaviorItems::Door;
using Grimwick::BehaviorItems::ItemsDestroy;

class LevelObjectsTest : public GrimwickTest::LevelWorldTest {
 protected:
  template <class T>
  T* Part(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  const engine::Template* CoinPrefab() const { return engine::Template::Load("Prefab/Level/Coin"); }
  std::size_t Coins() const {
    return ServiceLocator::GetService<Grimwick::Manager::ManagerPool>()->CountOf(CoinPrefab());
  }
};

TEST_F(LevelObjectsTest, PropBreaksAtExactlyZeroOnceAndItsWreckTakesNoMoreHits) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Crate", "name": "Crate", "position": [20, 0],
    "overrides": {"components": {"ItemsDestroy": {"hp": 10}}}})"));
  Play(1);
  ItemsDestroy* crate = Part<ItemsDestroy>("Crate");
  ASSERT_NE(crate, nullptr);
  crate->TakeDamage(nullptr, 4);
  EXPECT_TRUE(crate->CanTakeDamage());
  EXPECT_EQ(Coins(), 0u);
  crate->TakeDamage(nullptr, 6);
  EXPECT_FALSE(crate->CanTakeDamage()) << "10 - 4 - 6 = 0 breaks it";
  const std::size_t dropped = Coins();
  EXPECT_GE(dropped, 3u);
  EXPECT_FALSE(crate->itemCollider->IsEnabled());
  EXPECT_TRUE(crate->gameObject()->activeSelf()) << "the wreck stays";
  crate->TakeDamage(nullptr, 5);
  EXPECT_EQ(Coins(), dropped) << "a second break never drops again";
}

TEST_F(LevelObjectsTest, DefaultDropIsThreeToFiveCoinsNeverSix) {
  WriteLevel(1, Level(R"({"template": "Prefab/Level/Crate", "name": "Crate", "position": [20, 0]})"));
  Play(1);
  ItemsDestroy* crate = Part<ItemsDestroy>("Crate");
  std::set<std::size_t> counts;
  for (int seed = 0; seed < 60; ++seed) {
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    const std::size_t before = Coins();
    crate->DropCoin();
    counts.insert(Coins() - before);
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
  ASSERT_EQ(Coins(), 1u);
  engine::GameObject* coin = engine::GameObject::Find("Coin");
  ASSERT_NE(coin, nullptr);
  // Wherever it flew, it is brought to the player while still young: it stays.
  coin->transform().SetPosition(PlayerController().transform().position() + engine::Vector3{0, 1, 0});
  Steps(3);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(data.coinEarn, 0);
  coin->transform().SetPosition({40, 0, 0});
  Seconds(1.0f);
  coin->transform().SetPosition(PlayerController().transform().position() + engine::Vector3{0, 1, 0});
  Steps(3);
  EXPECT_FALSE(coin->activeSelf()) << "collected and back in the pool";
  EXPECT_EQ(data.coinEarn, 1);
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
  Seconds(3.9f);
  EXPECT_EQ(level.rescued(), 0);
  Seconds(0.2f);
  EXPECT_EQ(level.rescued(), 1);
  EXPECT_FALSE(prison->prisoner->activeSelf());
}

// Door A at x = 2 leads to door B at x = 12 of the same floor.
std::string Doors() {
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
  std::ofstream(root / "Test/Walker.json") << R"({"name": "Walker", "components": [
      {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "freezeRotation": true},
      {"type": "BoxCollider2D", "size": [0.5, 1.6], "offset": [0, 0.8], "isTrigger": true}],
    "children": [{"name": "Reach", "components": [{"type": "AttachObjects"}]}]})";
  Play(1);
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
  door->OnAttach(Grimwick::InputKey::Interact, engine::Callback());
  EXPECT_NEAR(a->transform().position().x, 12, 1e-3);
  EXPECT_NEAR(b->transform().position().x, 12, 1e-3);
  Seconds(0.2f);
  EXPECT_TRUE(door->persons.empty());
  EXPECT_EQ(door->doorSprite->color, door->spriteClose);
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
