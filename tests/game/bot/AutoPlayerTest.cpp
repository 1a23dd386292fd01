#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/bot/AutoPlayer.h"
#include "game/characters/CharacterState.h"
#include "game/level/ItemsDestroy.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using Grimwick::BehaviorItems::ItemsDestroy;

// The bot on a street of the test's own: a crate and a medic kit on the way to the gate.
class AutoPlayerTest : public GrimwickTest::LevelWorldTest {
 protected:
  static std::string Street() {
    return Level(R"({"name": "Route", "components": [{"type": "AutoplayRoute", "steps": ["x 12", "gate"]}]},
      {"template": "Prefab/Level/Crate", "name": "Crate", "position": [4, 0],
       "overrides": {"components": {"ItemsDestroy": {"hp": 1, "coinDrop": [3, 4]}}}},
      {"template": "Prefab/Level/MedicKit", "name": "MedicKit", "position": [8, 0]},
      {"name": "Gate", "position": [14, 1.5], "components": [{"type": "BoxCollider2D", "size": [1, 3]}, {"type": "EndGate"}]})");
  }
  // Plays until the bot is done (or a minute of play has gone).
  const Grimwick::Bot::AutoPlayer::Result& Run() {
    for (int frame = 0; frame < 60 * 60 && !bot.Drive(world.input()); ++frame) Steps(1);
    return bot.result();
  }
  static bool Intact(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o && o->GetComponent<ItemsDestroy>()->CanTakeDamage();
  }

  Grimwick::Bot::AutoPlayer bot;
};

TEST_F(AutoPlayerTest, BreaksTheCratePicksUpAllItsCoinsAndKeepsTheMedicKitWhileUnhurt) {
  WriteLevel(1, Street());
  Play(1);
  const auto& result = Run();
  ASSERT_TRUE(result.won) << bot.Summary();
  EXPECT_FALSE(Intact("Crate"));
  EXPECT_EQ(result.coins, 3) << "every coin it passed";
  EXPECT_TRUE(Intact("MedicKit")) << "kept for when it is needed";
}

TEST_F(AutoPlayerTest, AHurtBotBreaksTheMedicKitOnItsWay) {
  WriteLevel(1, Street());
  Play(1);
  PlayerState().SetHealth(PlayerState().maxHealth * 0.3f);
  Run();
  EXPECT_FALSE(Intact("MedicKit"));
}

// Fighters pass through each other: a blow started on the run slides on past an enemy pressed into a
// wall, and one facing the wall from the enemy's own spot misses, while the enemy's blows land. Within
// reach (0.9) of the player's start the run ends on that spot.
class AutoPlayerWallFightTest : public AutoPlayerTest, public ::testing::WithParamInterface<float> {};

TEST_P(AutoPlayerWallFightTest, WinsAgainstAnEnemyPressedIntoAWall) {
  const float enemyX = GetParam();
  const std::string wall = std::to_string(enemyX + 0.45f);
  WriteLevel(1, Level(R"({"name": "Route", "components": [{"type": "AutoplayRoute", "steps": ["x -6", "gate"]}]},
      {"name": "Wall", "tag": "obstructions", "position": [)" +
                      wall + R"(, 1.5], "components": [{"type": "BoxCollider2D", "size": [0.3, 3]}]},
      {"template": "Prefab/Characters/Enemy", "name": "Enemy", "position": [)" +
                      std::to_string(enemyX) + R"(, 0], "scale": [-1, 1], "overrides": {"components": {
        "CharacterState": {"currentWeapon": "axe", "damage": 2, "maxHealth": 12},
        "AIAttack": {"skills": ["ComboDa1", "DapCao"], "coldDown": 2.6}}}},
      {"name": "Gate", "position": [-8, 1.5], "components": [{"type": "BoxCollider2D", "size": [1, 3]}, {"type": "EndGate"}]})"));
  Play(1);
  const auto& result = Run();
  EXPECT_TRUE(result.won) << bot.Summary();
  EXPECT_EQ(result.killed, 1) << bot.Summary();
}

INSTANTIATE_TEST_SUITE_P(EnemyX, AutoPlayerWallFightTest, ::testing::Values(0.3f, 0.9f, 1.5f));

}  // namespace
