/*
 * Checks how a direction becomes velocity, facing and animation state. Tests set a direction and
 * then either run one movement step alone, to read the exact velocity it writes, or step the whole
 * world, where friction, gravity and contacts act too. Weapon, shooting and the aim component
 * decide between running, walking backwards and standing to fire. Attacks and walls in mid-air
 * take steering away.
 */
#include <gtest/gtest.h>

#include "game/characters/IAimSource.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

using Grimwick::EState;
using Grimwick::WeaponName;
using GrimwickTest::CharacterWorldTest;
using GrimwickTest::Fighter;

// Stands in for the shooting behaviour's aim.
class FixedAim : public engine::Component, public Grimwick::BehaviorBase::IAimSource {
 public:
  engine::Vector2 aim{1, 0};
  engine::Vector2 AimDirection() const override { return aim; }
};

class MovementTest : public CharacterWorldTest {
 protected:
  MovementTest() {
    Floor();
    f = Player();
    Steps(5);
  }
  // One movement step on its own: the velocity it writes, before the physics step adds friction.
  engine::Vector2 Move(Fighter& who) {
    // Takes the fighter as an argument because one test moves a second one. With no physics step
    // after it, exact speeds such as 5.5 can be compared.
    who.movement->FixedUpdateNew();
    return who.Velocity();
  }
  Fighter f;
};

TEST_F(MovementTest, SpeedIgnoresTheDirectionsLength) {
  struct Case {
    engine::Vector3 direction;
    float vx;
    float facing;
  };
  // Only the sign of x counts: 0.2 and 1000 both give 5.5, and {-7, 3} gives -5.5 with no share
  // lost to y. Facing is the sign of the object's x scale.
  for (Case c : {Case{{0.2f, 0, 0}, 5.5f, 1}, Case{{-7, 3, 0}, -5.5f, -1}, Case{{1000, 0, 0}, 5.5f, 1}}) {
    f.movement->SetDirection(c.direction);
    EXPECT_FLOAT_EQ(Move(f).x, c.vx) << c.direction.x;
    EXPECT_EQ(f.object->transform().localScale().x, c.facing) << c.direction.x;
    EXPECT_EQ(f.state->state, EState::chay);
    EXPECT_TRUE(f.state->running);
  }
}

TEST_F(MovementTest, ReleasingStopsAtTheNextStepAndIdlesKeepingVerticalSpeedAndFacing) {
  f.movement->SetDirection({-1, 0, 0});
  Steps(5);
  f.movement->SetDirection({0, 0, 0});
  // Keeps the sideways speed and adds a fall of 2, so the next step has something to stop in x and
  // something it must leave alone in y.
  f.body->SetVelocity({f.Velocity().x, -2});
  engine::Vector2 v = Move(f);
  EXPECT_FLOAT_EQ(v.x, 0);
  EXPECT_FLOAT_EQ(v.y, -2) << "vertical speed is gravity's";
  EXPECT_EQ(f.state->state, EState::dung_yen);
  EXPECT_FALSE(f.state->running);
  EXPECT_EQ(f.object->transform().localScale().x, -1) << "facing is kept at zero direction";
  Steps(20);
  EXPECT_EQ(f.object->transform().localScale().x, -1);
}

TEST_F(MovementTest, InTheAirItSteersAtFullSpeedWithoutReplacingTheJump) {
  ASSERT_TRUE(f.PressJump());
  Steps(3);
  f.movement->SetDirection({1, 0, 0});
  Steps(3);
  EXPECT_FLOAT_EQ(f.Velocity().x, 5.5f) << "no friction in the air";
  EXPECT_GT(f.Velocity().y, 0);
  // Running normally sets chay. In the air the state must stay nhay, or the run clip would replace
  // the jump.
  EXPECT_EQ(f.state->state, EState::nhay);
  EXPECT_EQ(f.GraphState(), "nhay_1");
}

TEST_F(MovementTest, FiringAwayFromTheAimHalvesTheSpeedAndWalks) {
  Fighter g = Player({5, 0});
  // The aim is added before this fighter's first step, so it is in place once its components start
  // running.
  g.object->AddComponent<FixedAim>()->aim = {1, 0};
  Steps(3);
  g.state->currentWeapon = WeaponName::pistol;
  g.state->shooting = true;
  g.movement->SetDirection({-1, 0, 0});
  // Steps go left while the aim is to the right, so the speed is half of 5.5, or 2.75, and the
  // walking state is chosen over the running one.
  EXPECT_FLOAT_EQ(Move(g).x, -2.75f);
  EXPECT_TRUE(g.movement->MoveBack());
  EXPECT_EQ(g.state->state, EState::walk_and_shooting_pistol);
  EXPECT_EQ(g.object->transform().localScale().x, 1) << "while firing the facing follows the aim, not the steps";
  g.movement->SetDirection({1, 0, 0});
  EXPECT_FLOAT_EQ(Move(g).x, 5.5f);
  EXPECT_EQ(g.state->state, EState::run_and_shooting_pistol);
  g.movement->SetDirection({0, 0, 0});
  EXPECT_FLOAT_EQ(Move(g).x, 0);
  EXPECT_EQ(g.state->state, EState::shot_pistol) << "just stopped: stand and fire";
}

TEST_F(MovementTest, DuringAnAttackTheDirectionIsIgnoredAndTheVelocityKept) {
  f.animator->SetTrigger(EState::combo_da_1, false);
  f.body->SetVelocity({3, 0});
  f.movement->SetDirection({-1, 0, 0});
  // A single step is enough: if steering still worked, the velocity would jump to -5.5. The small
  // loss from 3 is friction.
  Steps(1);
  EXPECT_GT(f.Velocity().x, 2.5f) << "only friction acts";
  EXPECT_EQ(f.object->transform().localScale().x, 1);
  EXPECT_FALSE(f.state->running);
}

TEST_F(MovementTest, AnObstructionStopsSteeringOnlyInTheAir) {
  // Walls are frictionless in the level data, so a character pressed against one does not hang on it.
  Box("Wall", "obstructions", {1.0f, 3}, {0.6f, 6})->GetComponent<engine::BoxCollider2D>()->SetFriction(0);
  // The wall is 0.6 wide around x = 1, so its face is at 0.7 and the fighter starts 0.35 away,
  // pressed against it almost at once.
  f.object->transform().SetPosition({0.35f, 0});
  Steps(2);
  f.movement->SetDirection({1, 0, 0});
  Seconds(0.3f);
  EXPECT_TRUE(f.movement->CanMoveFixed) << "on the ground the wall never blocks steering";
  ASSERT_TRUE(f.PressJump());
  // Gives the probe time to see the wall in mid-air, while the fighter is still pushing to the
  // right.
  Seconds(0.3f);
  EXPECT_FALSE(f.movement->CanMoveFixed);
  // Turning away lets it steer again at the next probe.
  f.movement->SetDirection({-1, 0, 0});
  f.body->SetVelocity({-1, f.Velocity().y});
  // Velocity and facing are turned by hand because steering is blocked at this point and cannot do
  // it.
  f.object->transform().SetLocalScale({-1, 1, 1});
  Seconds(0.2f);
  EXPECT_TRUE(f.movement->CanMoveFixed);
  EXPECT_FLOAT_EQ(Move(f).x, -5.5f);
}

}  // namespace
