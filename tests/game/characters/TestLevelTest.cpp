/*
 * Opens the sandbox level as a whole and checks that its pieces work together. The first test
 * replays a recorded input script frame by frame and watches the player walk, turn and double
 * jump; the second looks at how the enemies are set up. Objects are found by their names under the
 * level's root, so renaming one in the level data breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

using GrimwickTest::CharacterWorldTest;

class TestLevelTest : public CharacterWorldTest {};

TEST_F(TestLevelTest, ScriptWalksRunsTurnsAndDoubleJumpsThePlayer) {
  engine::GameObject* level = Grimwick::LevelSandbox::Open(world, "TestLevel");
  ASSERT_NE(level, nullptr);
  // The sparring enemies would join in; this run is about walking and jumping.
  for (const char* name : {"EnemyRed", "EnemyPurple", "EnemyGreen", "EnemyOrange"})
    level->transform().Find(name)->gameObject()->SetActive(false);
  engine::GameObject* playerObject = level->transform().Find("Player")->gameObject();
  auto* state = playerObject->GetComponent<Grimwick::BehaviorBase::CharacterState>();
  auto* graph = playerObject->GetComponent<engine::Animator>();
  // Lets the player settle, so the script starts from standing on the ground and the later peak is
  // measured from height 0.
  Steps(30);
  EXPECT_EQ(graph->currentStateName(), "dung_yen");
  EXPECT_NEAR(playerObject->transform().position().y, 0, 0.05);

  // The script sits beside the tests, so its path is built from the content directory and goes up
  // one level.
  engine::InputScript script = engine::InputScript::Load(std::string(GRIMWICK_CONTENT_DIR) +
                                                         "/../tests/game/characters/TestLevelWalkAndJump.input");
  float peak = 0;
  float rightmost = 0;
  bool sawRun = false, sawSecondJump = false, facedLeft = false;
  for (int i = 0; i < 250; ++i) {
    // Input due by now has to be fed before the frame that reads it. That is why the loop runs
    // frames itself and does not use Steps. Unscaled time keeps the script in step even if game
    // time is slowed.
    script.FeedDue(world.time().unscaledTime, world.input());
    world.Frame(Step());
    peak = std::max(peak, playerObject->transform().position().y);
    rightmost = std::max(rightmost, playerObject->transform().position().x);
    // These states come and go during the run, so each flag is latched once seen. The checks after
    // the loop could otherwise see only the last frame.
    sawRun = sawRun || graph->currentStateName() == "chay";
    sawSecondJump = sawSecondJump || graph->currentStateName() == "nhay_2";
    facedLeft = facedLeft || playerObject->transform().localScale().x < 0;
  }
  EXPECT_TRUE(sawRun);
  EXPECT_GT(rightmost, 4.5f) << "a second of running at 5.5 units/s";
  EXPECT_TRUE(facedLeft);
  EXPECT_TRUE(sawSecondJump);
  EXPECT_GT(peak, 4.0f) << "two jumps clear a building floor";
  // The script must leave enough frames at the end for the player to land and stand again; a
  // longer script needs a longer loop.
  EXPECT_FALSE(state->jump) << "landed again";
  EXPECT_EQ(graph->currentStateName(), "dung_yen");
}

TEST_F(TestLevelTest, EnemiesComeInTheirOwnTintAndWeapon) {
  engine::GameObject* level = Grimwick::LevelSandbox::Open(world, "TestLevel");
  Steps(5);
  std::vector<engine::Color> tints;
  for (const char* name : {"EnemyRed", "EnemyPurple", "EnemyGreen", "EnemyOrange"}) {
    engine::GameObject* enemy = level->transform().Find(name)->gameObject();
    auto* figure = enemy->GetComponentInChildren<engine::SkeletonAnimation>();
    // Compares against the tints gathered so far, so every pair is checked once: 0 + 1 + 2 + 3 = 6
    // comparisons for four enemies.
    for (const engine::Color& seen : tints) EXPECT_FALSE(seen == figure->skeleton().color) << name;
    tints.push_back(figure->skeleton().color);
  }
  auto* green = level->transform().Find("EnemyGreen")->gameObject();
  EXPECT_EQ(green->GetComponentInChildren<engine::SkeletonAnimation>()->skeleton().skin()->name, "axe");
  // The ledge is about 4 units up, and five steps are enough to show that the enemy was placed on
  // it and is not falling past it.
  EXPECT_GT(green->transform().position().y, 3.9f) << "stands on the ledge";
}

}  // namespace
