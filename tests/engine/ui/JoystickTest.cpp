#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// A 200 × 200 stick in the middle of the headless 1280 × 720 screen (reach 100 px), a button beside it,
// driven by the pointer, fingers and scripted drags a player's hands and input scripts give.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    Screen::SetSize(1280, 720);
    GameObject* base = GameObject::Create("Stick");
    auto* rect = base->AddComponent<RectTransform>();
    rect->size = {200, 200};
    base->AddComponent<Image>();
    GameObject* knob = GameObject::Create("Handle");
    knob->transform().SetParent(&base->transform());
    handle = knob->AddComponent<RectTransform>();
    handle->size = {80, 80};
    knob->AddComponent<Image>();
    stick = base->AddComponent<Joystick>();
    stick->handle = handle;
    stick->deadZone = 0.1f;

    GameObject* jump = GameObject::Create("Jump");
    auto* jumpRect = jump->AddComponent<RectTransform>();
    jumpRect->position = {300, 0};
    jumpRect->size = {120, 120};
    jump->AddComponent<Image>();
    jump->AddComponent<Button>()->AddListener(Callback::From([this] { ++jumps; }));
    Frame();
  }

  void Frame() { world.Frame(1.0 / 60.0); }
  Input& input() { return world.input(); }
  // The screen point at (x, y) reaches from the stick's centre (y up).
  static Vector2 At(float x, float y) { return {640 + x * 100, 360 - y * 100}; }

  World world;
  Joystick* stick = nullptr;
  RectTransform* handle = nullptr;
  int jumps = 0;
};

TEST_F(JoystickTest, ThePointerDragsTheHandleWithinItsReachAndLettingGoCentresIt) {
  input().FeedPointerButton(true, At(0.5f, 0));
  Frame();
  EXPECT_TRUE(stick->Held());
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-4);
  EXPECT_NEAR(handle->position.x, 50, 1e-3) << "the handle follows the pointer";

  input().FeedPointerMove(At(0, 3));  // far beyond the base, straight up
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4) << "clamped to the reach";
  EXPECT_NEAR(handle->position.y, -100, 1e-3) << "the handle stops at the edge (screen y down)";
  EXPECT_EQ(stick->Direction(), (Vector2{stick->Horizontal(), stick->Vertical()}));

  input().FeedPointerMove(At(-3, -3));
  Frame();
  EXPECT_NEAR(stick->Horizontal(), -0.7071f, 1e-3) << "a diagonal beyond the reach keeps its direction";
  EXPECT_NEAR(stick->Vertical(), -0.7071f, 1e-3);

  input().FeedPointerButton(false, At(-3, -3));
  Frame();
  EXPECT_FALSE(stick->Held());
  EXPECT_EQ(stick->Direction(), (Vector2{}));
  EXPECT_EQ(handle->position, (Vector2{}));
}

TEST_F(JoystickTest, PushesInsideTheDeadZoneReadZero) {
  struct Case {
    float push;
    float reads;
  };
  for (const Case& c : {Case{0.05f, 0}, Case{0.1f, 0}, Case{0.2f, 0.2f}, Case{0.9f, 0.9f}}) {
    SCOPED_TRACE(c.push);
    input().FeedNamedDrag("Stick", {0, c.push});
    Frame();
    EXPECT_NEAR(stick->Vertical(), c.reads, 1e-4);
    EXPECT_NEAR(handle->position.y, -c.push * 100, 1e-3) << "the handle still shows the push";
  }
}

TEST_F(JoystickTest, ReleaseDoesWhatALiftedFingerDoesAndTheSameFingerDoesNotTakeItBack) {
  input().FeedTouchDown(3, At(0.8f, 0));
  Frame();
  ASSERT_TRUE(stick->HoldsFinger(3));
  stick->Release();
  EXPECT_FALSE(stick->Held());
  EXPECT_EQ(stick->Direction(), (Vector2{}));
  EXPECT_EQ(handle->position, (Vector2{}));
  input().FeedTouchMove(3, At(0.9f, 0));
  Frame();
  EXPECT_FALSE(stick->Held()) << "it takes a new press";
  input().FeedTouchUp(3, At(0.9f, 0));
  input().FeedTouchDown(3, At(0.9f, 0));
  Frame();
  Frame();
  EXPECT_TRUE(stick->HoldsFinger(3));
}

TEST_F(JoystickTest, PressesThatStartElsewhereAreNotTakenAndAStickDragIsNotATap) {
  // A press on the button next to it, dragged onto the stick.
  input().FeedPointerButton(true, {940, 360});
  Frame();
  input().FeedPointerMove(At(0.5f, 0));
  Frame();
  EXPECT_FALSE(stick->Held());
  input().FeedPointerButton(false, At(0.5f, 0));
  Frame();

  // A press on the stick let go over the button aims and does not jump.
  input().FeedPointerButton(true, At(0.2f, 0));
  Frame();
  input().FeedPointerMove({940, 360});
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
  input().FeedPointerButton(false, {940, 360});
  input().FeedTap({940, 360});
  Frame();
  EXPECT_EQ(jumps, 0);
  EXPECT_FALSE(stick->Held());

  // Under a popup's backdrop neither a finger nor a script reaches it.
  GameObject* backdrop = GameObject::Create("Backdrop");
  auto* rect = backdrop->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->size = {0, 0};
  backdrop->AddComponent<Image>();
  Frame();
  input().FeedTouchDown(1, At(0.5f, 0));
  input().FeedNamedDrag("Stick", {0.5f, 0});
  Frame();
  EXPECT_FALSE(stick->Held());
}

TEST_F(JoystickTest, AFingerLiftedOnAButtonTapsItUnlessItBeganOnTheStick) {
  const Vector2 jump{940, 360};
  input().FeedTouchDown(1, At(0.5f, 0));
  Frame();
  input().FeedTouchMove(1, jump);
  Frame();
  input().FeedTouchUp(1, jump);
  Frame();
  EXPECT_EQ(jumps, 0) << "a drag of the stick";

  input().FeedTouchDown(2, At(0.5f, 0));  // holding the stick while the other thumb jumps
  input().FeedTouchDown(3, jump);
  Frame();
  input().FeedTouchUp(3, jump);
  Frame();
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(stick->HoldsFinger(2));
  input().FeedTouchUp(2, At(0.5f, 0));
  Frame();

  // The finger the window system clicks with taps once, through the pointer, and holds the stick as it.
  input().FeedTouchDown(4, jump, true);
  input().FeedPointerButton(true, jump);
  Frame();
  input().FeedTouchUp(4, jump);
  input().FeedPointerButton(false, jump);
  input().FeedTap(jump);
  Frame();
  EXPECT_EQ(jumps, 2);
  input().FeedTouchDown(5, At(0, 0.7f), true);
  input().FeedPointerButton(true, At(0, 0.7f));
  Frame();
  EXPECT_TRUE(stick->HoldsFinger(5));
  EXPECT_TRUE(stick->HoldsPointer());
}

TEST_F(JoystickTest, EachFingerIsFollowedOnItsOwn) {
  input().FeedTouchDown(7, {100, 600});  // the other thumb, somewhere else
  input().FeedTouchDown(8, At(0, 0.6f));
  Frame();
  ASSERT_TRUE(stick->HoldsFinger(8));
  EXPECT_FALSE(stick->HoldsPointer());
  input().FeedTouchMove(7, At(-0.9f, 0));  // sliding over the stick does not take it over
  input().FeedTouchUp(7, At(-0.9f, 0));
  Frame();
  EXPECT_NEAR(stick->Vertical(), 0.6f, 1e-4);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-4);
  input().FeedTouchUp(8, At(0, 0.6f));
  Frame();
  EXPECT_FALSE(stick->Held());

  // A quick touch, down and up between two frames, still aims for a frame.
  input().FeedTouchDown(9, At(-0.7f, 0));
  input().FeedTouchUp(9, At(-0.7f, 0));
  Frame();
  EXPECT_NEAR(stick->Horizontal(), -0.7f, 1e-4);
  Frame();
  EXPECT_FALSE(stick->Held());
}

TEST_F(JoystickTest, AScriptHoldsItByNameUntilItsRelease) {
  input().FeedNamedDrag("Stick", {-0.6f, 0.3f});
  Frame();
  Frame();
  EXPECT_NEAR(stick->Horizontal(), -0.6f, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 0.3f, 1e-4);
  input().FeedNamedRelease("Other");
  Frame();
  EXPECT_TRUE(stick->Held());
  input().FeedNamedRelease("Stick");
  Frame();
  EXPECT_FALSE(stick->Held());
  EXPECT_EQ(handle->position, (Vector2{}));
}

TEST_F(JoystickTest, ItsReachScalesWithTheWindow) {
  Screen::SetSize(1920, 1080);  // 1.5 pixels a reference unit: the base is 300 px, its reach 150
  input().FeedPointerButton(true, {960 + 75, 540});
  Frame();
  EXPECT_NEAR(stick->ReachPixels(), 150, 1e-3);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(handle->position.x, 50, 1e-3) << "in reference units";
  input().FeedPointerButton(false, {960 + 75, 540});
  Frame();
}

TEST_F(JoystickTest, HidingItLetsGo) {
  input().FeedNamedDrag("Stick", {1, 0});
  Frame();
  ASSERT_TRUE(stick->Held());
  stick->gameObject()->SetActive(false);
  EXPECT_FALSE(stick->Held());
  EXPECT_EQ(stick->Direction(), (Vector2{}));
}

}  // namespace
