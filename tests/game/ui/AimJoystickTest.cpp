/*
 * Plays the gameplay scene with a gun in hand and aims it through the on-screen stick, using
 * mouse, touch and named input. Each test feeds input, steps the world so that it takes effect,
 * then reads the player's shooting flag, aim direction and rounds. Screen positions are worked out
 * from the stick's current rectangle and reach, so they follow the window size. Input stays held
 * until it is released, which the tests use to overlap fingers, keys and weapon changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterState.h"
#include "game/characters/Movement.h"
#include "game/combat/ShotBehavior.h"
#include "game/ui/SceneGamePlay.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using engine::Vector2;
using Grimwick::ServiceLocator;
using Grimwick::WeaponName;

// The gameplay scene over a plain level with a gun in hand, aimed through the screen's stick the way a
// player's thumb (the mouse, a finger) or an input script holds it.
class AimJoystickTest : public GrimwickTest::LevelWorldTest {
 protected:
  // The level file must exist before the scene loads it, and the pistol needs its level and rounds
  // before it is selected. OnChangeWeapon then applies the selection, and two frames let the
  // layout with the stick appear.
  void SetUp() override {
    WriteLevel(1, Level(""));
    Play(1);
    Arm(WeaponName::pistol, 40);
    PlayerState().currentWeapon = WeaponName::pistol;
    PlayerController().OnChangeWeapon();
    Steps(2);
    ASSERT_TRUE(Stick().gameObject()->activeInHierarchy()) << "the gun layout shows the stick";
  }

  // Makes the gun owned and loaded without putting it in the player's hand. The rounds are kept in
  // hpCurrent.
  void Arm(WeaponName gun, float rounds) {
    Grimwick::WeaponDetail* d = Weapons().GetWeaponDetail(gun);
    d->level = 1;
    d->hpCurrent = rounds;
  }
  Grimwick::Manager::ManagerWeapon& Weapons() const {
    return *ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
  }
  float Rounds(WeaponName gun) const { return Weapons().GetWeaponDetail(gun)->hpCurrent; }
  engine::Joystick& Stick() const { return *engine::GameObject::Find("JoystickAim")->GetComponent<engine::Joystick>(); }
  engine::Rect StickRect() const { return Stick().gameObject()->GetComponent<engine::RectTransform>()->ScreenRect(); }
  // The screen point (x, y) reaches away from the stick's centre, y up.
  Vector2 On(float x, float y) const {
    // Screen y grows downwards, so the upward part is subtracted. With the centre at (200, 600)
    // and a reach of 100, On(0.9, 0.3) gives (290, 570).
    const engine::Rect r = StickRect();
    const float reach = Stick().ReachPixels();
    return {r.x + r.width / 2 + x * reach, r.y + r.height / 2 - y * reach};
  }
  Vector2 Centre(const std::string& button) const {
    const engine::Rect r = engine::GameObject::Find(button)->GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  bool Firing() const { return PlayerState().shooting; }
  Vector2 Aim() const {
    return PlayerController().gameObject()->GetComponent<Grimwick::BehaviorBase::ShotBehavior>()->direction();
  }
};

TEST_F(AimJoystickTest, DraggingTheStickFiresTheGunThatWayAndLettingGoStops) {
  world.input().FeedPointerButton(true, On(0.9f, 0));
  // Half a second leaves room for the first bullet, which goes out after 0.333 s.
  Seconds(0.5f);
  ASSERT_TRUE(Firing());
  EXPECT_GT(Aim().x, 0.8f);
  EXPECT_LT(Rounds(WeaponName::pistol), 40) << "a bullet went out 0.333 s after the push";

  // The button is still down, so this is one continuous drag across the centre and not a second
  // press.
  world.input().FeedPointerMove(On(-0.9f, 0.3f));
  Steps(2);
  EXPECT_TRUE(Firing());
  EXPECT_LT(Aim().x, -0.8f) << "the drag turns the aim";
  EXPECT_GT(Aim().y, 0);

  world.input().FeedPointerButton(false, On(-0.9f, 0.3f));
  Steps(2);
  EXPECT_FALSE(Firing());
  // Counted two frames after the release, so a bullet already on its way out cannot upset the
  // comparison one second later.
  const float left = Rounds(WeaponName::pistol);
  Seconds(1);
  EXPECT_EQ(Rounds(WeaponName::pistol), left) << "no more bullets once let go";
}

TEST_F(AimJoystickTest, SwitchingToAGunReleasesAHeldStick) {
  // The machine gun gets its rounds first and the button is then refreshed, so that the tap below
  // has a gun to switch to.
  Arm(WeaponName::machinegun, 100);
  ServiceLocator::GetService<Grimwick::UI::SceneGamePlay>()->UpdateBtnChangeWeapon();
  world.input().FeedTouchDown(5, On(0.9f, 0));
  Seconds(0.5f);
  ASSERT_TRUE(Firing());

  // Finger 5 is still down on the stick while the weapon changes. The stick must drop it, and its
  // continued touch must not count as a new press.
  world.input().FeedNamedTap("BtnChangeWeapon");
  Steps(1);
  EXPECT_EQ(PlayerState().currentWeapon, WeaponName::machinegun);
  EXPECT_FALSE(Stick().Held());
  EXPECT_EQ(Stick().Direction(), (Vector2{}));
  EXPECT_EQ(Stick().handle->position, (Vector2{})) << "the handle is back in the middle";
  Seconds(0.5f);
  EXPECT_FALSE(Firing()) << "the finger still resting there does not fire the new gun";
  EXPECT_EQ(Rounds(WeaponName::machinegun), 100);

  // The old finger lifts and a different one presses; this fresh press is what takes hold of the
  // stick again.
  world.input().FeedTouchUp(5, On(0.9f, 0));
  world.input().FeedTouchDown(6, On(-0.9f, 0.3f));
  Seconds(0.5f);
  EXPECT_TRUE(Firing()) << "a new press aims the machine gun";
}

TEST_F(AimJoystickTest, ThePushMustPassTheDeadZoneAndHalfWayOnAnAxis) {
  struct Case {
    Vector2 drag;
    bool fires;
  };
  // The first drag stays inside the dead zone. The second is about 0.71 long, well outside it, yet
  // neither axis goes beyond 0.5, so it does not fire. The third passes on x alone with 0.51, and
  // the fourth shows that the sign does not matter.
  for (const Case& c :
       {Case{{0.08f, 0}, false}, Case{{0.5f, 0.5f}, false}, Case{{0.51f, 0.2f}, true}, Case{{-0.6f, 0}, true}}) {
    SCOPED_TRACE(std::to_string(c.drag.x) + ", " + std::to_string(c.drag.y));
    world.input().FeedNamedDrag("JoystickAim", c.drag);
    Seconds(0.5f);
    EXPECT_EQ(Firing(), c.fires);
    // Each case must start from a resting stick, or a drag that fires would carry over into the
    // next one.
    world.input().FeedNamedRelease("JoystickAim");
    Steps(2);
    EXPECT_FALSE(Firing());
  }
}

TEST_F(AimJoystickTest, TheKeysStillAimAndThePushedStickTakesOver) {
  // The axis keeps its value until it is fed 0 below, so the key is held down for the whole time
  // the stick is pushed and released.
  world.input().FeedAxis("AimX", 0.9f);
  Seconds(0.5f);
  ASSERT_TRUE(Firing());
  EXPECT_GT(Aim().x, 0);

  world.input().FeedNamedDrag("JoystickAim", {-1, 0});
  Steps(2);
  EXPECT_LT(Aim().x, 0) << "the stick, pushed, wins";
  world.input().FeedNamedRelease("JoystickAim");
  Steps(2);
  EXPECT_TRUE(Firing());
  EXPECT_GT(Aim().x, 0) << "back to the keys";
  world.input().FeedAxis("AimX", 0);
  Steps(2);
  EXPECT_FALSE(Firing());
}

TEST_F(AimJoystickTest, OneThumbWalksOnTheArrowWhileTheOtherAims) {
  // Two fingers with different ids, each bound to the control it first pressed.
  world.input().FeedTouchDown(1, Centre("BtnLeft"));
  world.input().FeedTouchDown(2, On(0.9f, 0.2f));
  Seconds(0.5f);
  auto* movement = PlayerController().gameObject()->GetComponent<Grimwick::BehaviorBase::Movement>();
  EXPECT_EQ(movement->direction().x, -1) << "walking left";
  EXPECT_TRUE(Firing()) << "while firing right";

  // The aiming thumb slides onto the right arrow: it still aims, and does not steer.
  world.input().FeedTouchUp(1, Centre("BtnLeft"));
  // Finger 1 is up, so a direction of 0 shows that the finger now over the right arrow does not
  // press it; it still belongs to the stick.
  world.input().FeedTouchMove(2, Centre("BtnRight"));
  Steps(2);
  EXPECT_EQ(movement->direction().x, 0);
  EXPECT_TRUE(Stick().Held());
  world.input().FeedTouchUp(2, Centre("BtnRight"));
  Steps(2);
  EXPECT_FALSE(Firing());
}

TEST_F(AimJoystickTest, AtEveryWindowSizeTheStickStaysInsideAndReachesFullPush) {
  struct Size {
    int width;
    int height;
  };
  for (const Size& s : {Size{1560, 720}, Size{2400, 1080}, Size{720, 1560}, Size{1024, 768}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    engine::Screen::SetSize(s.width, s.height);
    // One frame lets the layout follow the new size before the rectangles are read.
    Steps(1);
    const engine::Rect r = StickRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, static_cast<float>(s.width));
    EXPECT_LE(r.y + r.height, static_cast<float>(s.height));
    for (const char* other : {"BtnJump", "BtnInteract", "BtnLeft", "BtnRight"}) {
      const engine::Rect o = engine::GameObject::Find(other)->GetComponent<engine::RectTransform>()->ScreenRect();
      // Two rectangles are apart when one ends at or before the point where the other begins, on
      // either axis. Edges that just touch count as apart.
      const bool apart = o.x >= r.x + r.width || r.x >= o.x + o.width || o.y >= r.y + r.height || r.y >= o.y + o.height;
      EXPECT_TRUE(apart) << other << " overlaps the stick";
    }
    // The point is computed afresh for each size, exactly one reach to the right of the centre, so
    // the stick must report a full push of 1 whatever its size in pixels.
    world.input().FeedPointerButton(true, On(1, 0));
    Steps(1);
    EXPECT_NEAR(Stick().Horizontal(), 1, 1e-3);
    world.input().FeedPointerButton(false, On(1, 0));
    Steps(1);
  }
}

}  // namespace
