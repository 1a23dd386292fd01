#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/JsonTemplate.h"
#include "game/LevelSandbox.h"
#include "game/bot/AutoplayRoute.h"
#include "game/bot/RouteDeriver.h"
#include "game/core/ServiceLocator.h"
#include "tests/support/PrefsSandbox.h"

namespace {

using Grimwick::ServiceLocator;
using Grimwick::Bot::RouteDeriver;
using Texts = std::vector<std::string>;

class RouteDeriverTest : public ::testing::Test {
 protected:
  RouteDeriverTest() {
    engine::Log::SetConsoleEcho(false);
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    ServiceLocator::Reset();
  }
  ~RouteDeriverTest() override {
    ServiceLocator::Reset();
    engine::AssetCache::Clear();
    engine::Log::SetConsoleEcho(true);
  }

  static RouteDeriver::Result Shipped(engine::World& world, int n) {
    engine::GameObject* root = Grimwick::LevelSandbox::Open(world, "Level_" + std::to_string(n));
    return RouteDeriver::Derive(*root);
  }
  // A level of its own: `children` are the level's objects after a street from x -20 to 20.
  static RouteDeriver::Result Made(const std::string& children) {
    Grimwick::LevelSandbox::PrepareServices();
    const std::string text = R"({"name": "Made", "components": [{"type": "FightLayers"}], "children": [
      {"name": "Ground", "tag": "land", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})" +
                             children + "]}";
    const engine::JsonTemplate level("Level/Made", "Made.json", text, engine::JsonTemplate::Parse("Made.json", text));
    return RouteDeriver::Derive(*level.Instantiate());
  }

  GrimwickTest::PrefsSandbox prefs;
};

// Worked out from the shipped levels' floors, elevators and doors alone, the routes reach everything
// (the bot's wins over many seeds are scripts/bot-sweep.sh's to measure): a door through the fence, a
// ride up and back down, doors between buildings on upper floors.
TEST_F(RouteDeriverTest, TheShippedLevelsRoutesReachEveryEnemyAndHostage) {
  for (int n = 1; n <= 8; ++n) {
    engine::World world;
    const RouteDeriver::Result result = Shipped(world, n);
    EXPECT_TRUE(result.problems.empty()) << "Level_" << n << ": " << ::testing::PrintToString(result.problems);
    const Texts texts = RouteDeriver::Texts(result.steps);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(Texts(texts.end() - 2, texts.end()), (Texts{"wait", "gate"})) << "Level_" << n;
    // Every text reads back as the step it was written from.
    for (std::size_t i = 0; i < texts.size(); ++i) {
      Grimwick::Bot::AutoplayRoute::Step step;
      ASSERT_TRUE(Grimwick::Bot::AutoplayRoute::Parse(texts[i], step)) << texts[i];
      EXPECT_EQ(step.kind, result.steps[i].kind);
    }
    if (n == 1) {
      EXPECT_EQ(texts, (Texts{"x 12", "x 19", "door", "wait", "gate"}));
    }
    if (n == 3) {
      EXPECT_EQ(texts, (Texts{"x 8", "x 15.5", "up", "x 24", "x 28.5", "x 15.5", "down", "x 40", "wait", "gate"}));
    }
  }
}

// What the level lacks or walls off is named; the rest of the way is still written.
TEST_F(RouteDeriverTest, WhatCannotBeReachedIsNamed) {
  engine::World world;
  const std::string player = R"(, {"template": "Prefab/Characters/Player", "name": "Player", "position": [0, 0]})";
  const std::string gate = R"(, {"name": "EndGate", "position": [15, 1.5], "components": [{"type": "EndGate"}]})";
  const std::string wall =
      R"(, {"name": "Wall", "tag": "obstructions", "position": [8, 3], "components": [{"type": "BoxCollider2D", "size": [1, 6]}]})";
  const std::string enemy = R"(, {"template": "Prefab/Characters/EnemyBrawler", "name": "Enemy1", "position": [12, 0]})";

  RouteDeriver::Result none = Made(gate);
  EXPECT_TRUE(none.steps.empty());
  EXPECT_EQ(none.problems, (Texts{"no player to start from"}));

  RouteDeriver::Result open = Made(player + enemy + gate);
  EXPECT_TRUE(open.problems.empty());
  EXPECT_EQ(RouteDeriver::Texts(open.steps), (Texts{"x 12", "wait", "gate"}));

  RouteDeriver::Result walled = Made(player + wall + enemy + gate);
  EXPECT_EQ(walled.problems,
            (Texts{"Enemy1: no way there from the player's start", "EndGate: no way there from the player's start"}));
  EXPECT_EQ(RouteDeriver::Texts(walled.steps), (Texts{"wait", "gate"}));
}

}  // namespace
