/*
 * Feeds hand-made SDL events to the input source and checks what the game then reads from the
 * world's input. Each test follows the same path: build an event, pass it to Handle, run a frame,
 * then read keys, taps, touches or axes. The frame in between is needed, because the tests read
 * the state of a frame and not the raw events. Screen size is global, so the tests that depend on
 * it set it themselves.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlInputSource.h"
#include "tests/support/DriverLeaksIgnored.h"

namespace {

using namespace engine;

class SdlInputSourceTest : public ::testing::Test {
 protected:
  // Also checks that the source claims the event as input. An event it should turn down has to go
  // to Handle directly.
  void Feed(const SDL_Event& e) { EXPECT_TRUE(source.Handle(e, world.input())); }
  void Frame() { world.Frame(1.0 / 60.0); }

  // Sets the scancode and leaves the key symbol at zero, so a mapping that went by the printed
  // letter would find nothing.
  static SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
  // The window id stays zero, which names no window, so the position is taken as it is unless a
  // test fills the id in.
  static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }
  static SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
  }

  World world;
  SdlInputSource source;
};

TEST_F(SdlInputSourceTest, KeysGoByPlaceOnTheKeyboardAndRepeatsAreDropped) {
  struct Case {
    SDL_Scancode code;
    KeyCode key;
  };
  for (const Case& c : {Case{SDL_SCANCODE_J, KeyCode::J}, Case{SDL_SCANCODE_0, KeyCode::Alpha0},
                        Case{SDL_SCANCODE_5, KeyCode::Alpha5}, Case{SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
                        Case{SDL_SCANCODE_SPACE, KeyCode::Space}, Case{SDL_SCANCODE_KP_ENTER, KeyCode::Enter},
                        Case{SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, Case{SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
                        Case{SDL_SCANCODE_F12, KeyCode::F12}}) {
    Feed(Key(SDL_KEYDOWN, c.code));
    Frame();
    EXPECT_TRUE(world.input().KeyDown(c.key)) << static_cast<int>(c.code);
    Feed(Key(SDL_KEYDOWN, c.code, 1));
    // The repeat and the release arrive in the same frame. The frame must show the release, with
    // no new press from the repeat.
    Feed(Key(SDL_KEYUP, c.code));
    Frame();
    EXPECT_TRUE(world.input().KeyUp(c.key)) << "the repeat made no edge of its own";
  }
}

TEST_F(SdlInputSourceTest, LeftClickIsPointerPlusTapAndOtherButtonsAreKeys) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
  Frame();
  EXPECT_TRUE(world.input().PointerDown());
  EXPECT_TRUE(world.input().KeyDown(KeyCode::Mouse1));
  // Pressing alone makes no tap; it comes with the release.
  EXPECT_TRUE(world.input().Taps().empty());
  Feed(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22));
  Frame();
  EXPECT_TRUE(world.input().PointerUp());
  ASSERT_EQ(world.input().Taps().size(), 1u);
  // The tap sits where the button was let go, (12, 22), not where it was pressed.
  EXPECT_EQ(world.input().Taps()[0], (Vector2{12, 22}));
}

// A HiDPI window has more pixels than points: clicks come in points and must land on the controls laid
// out in pixels. Here the screen has twice the window's points each way.
TEST_F(SdlInputSourceTest, ClicksInAWindowsPointsLandOnItsPixels) {
  testsupport::DriverLeaksIgnored driverLeaksIgnored;
  testsupport::UseOffscreenVideoWithoutADisplay();
  // A machine without usable video skips the test and does not fail it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("points", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << SDL_GetError();
  }
  Screen::SetSize(1280, 720);
  SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50);
  // The id leads the source to the real window, whose size in points it needs for scaling: 1280 /
  // 640 = 2, so (100, 50) becomes (200, 100).
  up.button.windowID = SDL_GetWindowID(window);
  Feed(up);
  Frame();
  ASSERT_EQ(world.input().Taps().size(), 1u);
  EXPECT_EQ(world.input().Taps()[0], (Vector2{200, 100}));
  // The window has to go before the video subsystem that made it is shut down.
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlInputSourceTest, FingersBecomeTouchesInScreenPixels) {
  Screen::SetSize(1000, 500);
  // SDL gives finger positions as fractions of the window. On a 1000 by 500 screen, (0.25, 0.5)
  // becomes (250, 250).
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  Feed(finger(SDL_FINGERDOWN, 4, 0.25f, 0.5f));
  Feed(finger(SDL_FINGERDOWN, 9, 1.5f, -0.5f));  // out of the window: held at its edge
  Frame();
  ASSERT_EQ(world.input().Touches().size(), 2u);
  EXPECT_EQ(world.input().Touches()[0].position, (Vector2{250, 250}));
  // 1.5 is held at 1 and -0.5 at 0, which gives the corner (1000, 0).
  EXPECT_EQ(world.input().Touches()[1].position, (Vector2{1000, 0}));
  EXPECT_TRUE(world.input().Touches()[0].pointer) << "SDL moves the mouse with the first finger";
  EXPECT_FALSE(world.input().Touches()[1].pointer);
  Feed(finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f));
  Feed(finger(SDL_FINGERUP, 9, 1, 0));
  Frame();
  EXPECT_EQ(world.input().Touches()[0].position, (Vector2{500, 250}));
  // A lifted finger stays in the list for the frame in which it ended, so the game can see it go.
  EXPECT_TRUE(world.input().Touches()[1].ended);
  EXPECT_TRUE(world.input().Taps().empty()) << "taps come from the mouse the window system moves";
  Feed(finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
  Feed(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
  // Feed still expects this event to be claimed, though it must add no touch.
  Feed(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));  // the mouse mirrored as a touch
  Frame();
  // The first frame still lists finger 4 as ended; after the second just the new finger is left.
  Frame();
  ASSERT_EQ(world.input().Touches().size(), 1u);
  EXPECT_TRUE(world.input().Touches()[0].pointer) << "the next finger down once the first is gone";
  // Puts the global screen size back for the tests that follow.
  Screen::SetSize(1280, 720);
}

TEST_F(SdlInputSourceTest, SticksDriveNamedAxesWithDeadZoneAndUpPositive) {
  EXPECT_EQ(SdlInputSource::StickValue(0), 0);
  EXPECT_EQ(SdlInputSource::StickValue(6000), 0) << "inside the dead zone";
  EXPECT_FLOAT_EQ(SdlInputSource::StickValue(32767), 1);
  EXPECT_FLOAT_EQ(SdlInputSource::StickValue(-32768), -1);
  // What lies beyond the dead zone is stretched to the full range, so values do not jump at its
  // edge. A result of 0.5 at 0.6 fits a dead zone of 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5.
  EXPECT_NEAR(SdlInputSource::StickValue(static_cast<Sint16>(32767 * 0.6)), 0.5f, 1e-3);

  Feed(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // SDL's vertical axes grow downwards, so the sign is turned round. This lowest value has no
  // positive twin in 16 bits, yet it must come out as exactly 1.
  Feed(Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed up
  Feed(Stick(SDL_CONTROLLER_AXIS_RIGHTX, -32768));
  Feed(Stick(SDL_CONTROLLER_AXIS_RIGHTY, 32767));  // pushed down
  Frame();
  EXPECT_EQ(world.input().Axis("Horizontal"), 1);
  EXPECT_EQ(world.input().Axis("Vertical"), 1);
  EXPECT_EQ(world.input().Axis("AimX"), -1);
  EXPECT_EQ(world.input().Axis("AimY"), -1);
}

TEST_F(SdlInputSourceTest, ControllerButtonsAndUnpluggingLetGo) {
  Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  Feed(Stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  Frame();
  EXPECT_TRUE(world.input().KeyDown(KeyCode::GamepadA));
  EXPECT_EQ(world.input().Axis("Horizontal"), -1) << "the d-pad drives Horizontal like the arrows";
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The buttons above came with id 0, so letting go does not depend on the removed device's id
  // matching theirs.
  removed.cdevice.which = 42;
  Feed(removed);
  Frame();
  EXPECT_TRUE(world.input().KeyUp(KeyCode::GamepadA));
  EXPECT_EQ(world.input().Axis("Horizontal"), 0);
  // The stick was never moved back to the centre, so its axis has to be cleared by the removal
  // itself.
  EXPECT_EQ(world.input().Axis("AimX"), 0);
}

TEST_F(SdlInputSourceTest, NonInputEventsAreLeftToTheLoop) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // False tells the caller that the event is still its own to handle.
  EXPECT_FALSE(source.Handle(e, world.input()));
}

}  // namespace
