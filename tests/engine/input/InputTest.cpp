/*
 * Checks how raw events fed between frames turn into the state that game code reads during a
 * frame. The fixture owns a world and feeds its input directly; Frame then advances the world, and
 * only after that do the fed events show. Reads go both through the static calls, which find the
 * current world's input, and through the object itself. The key name tests at the end need no
 * world and check that names and key codes map onto each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace {

using namespace engine;

class InputTest : public ::testing::Test {
 protected:
  void Frame() { world.Frame(1.0 / 60.0); }
  World world;
  // Bound to the world above, which must therefore be declared first: members are built in the
  // order of their declaration.
  Input& input = world.input();
};

TEST_F(InputTest, DownAndUpAreTrueForExactlyTheFrameAfterTheEvent) {
  input.FeedKey(KeyCode::J, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::J)) << "nothing changes before the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
  EXPECT_TRUE(Input::GetKey(KeyCode::J));
  EXPECT_TRUE(input.AnyKeyDown());
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::J));
  EXPECT_TRUE(Input::GetKey(KeyCode::J));
  // The release shows only after the next frame, like the press; until then the key still reads as
  // held.
  input.FeedKey(KeyCode::J, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::J));
  EXPECT_FALSE(Input::GetKey(KeyCode::J));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::J));
  EXPECT_FALSE(input.AnyKeyDown());
}

// If both edges landed in one frame, the key would end it released and game code asking whether it
// is held would miss the press. The release therefore waits one frame, and only for the key
// concerned.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSpreadOverTwoFrames) {
  input.FeedKey(KeyCode::Space, true);
  input.FeedKey(KeyCode::Space, false);
  input.FeedKey(KeyCode::K, true);  // another key is not held back by it
  Frame();
  EXPECT_TRUE(input.KeyDown(KeyCode::Space));
  EXPECT_FALSE(input.KeyUp(KeyCode::Space));
  EXPECT_TRUE(input.KeyDown(KeyCode::K));
  Frame();
  EXPECT_TRUE(input.KeyUp(KeyCode::Space));
  EXPECT_FALSE(input.Key(KeyCode::Space));
  EXPECT_TRUE(input.Key(KeyCode::K));
}

TEST_F(InputTest, AutoRepeatAndStrayReleasesMakeNoEdges) {
  // The key was never down, so there is no change from held to released and no up edge.
  input.FeedKey(KeyCode::L, false);
  Frame();
  EXPECT_FALSE(input.KeyUp(KeyCode::L));
  input.FeedKey(KeyCode::L, true);
  Frame();
  // A second press of a held key, as a keyboard's auto-repeat sends it, must not look like a new
  // press.
  input.FeedKey(KeyCode::L, true);
  Frame();
  EXPECT_FALSE(input.KeyDown(KeyCode::L));
  EXPECT_TRUE(input.Key(KeyCode::L));
}

TEST_F(InputTest, AxesCombineStickValuesAndBoundKeys) {
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  // A name that nobody has fed or bound reads as 0 instead of failing.
  EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0);
  input.FeedKey(KeyCode::RightArrow, true);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  input.FeedAxis("Horizontal", 0.5f);  // a stick pushed the same way cannot go past 1
  Frame();
  // Stick 0.5 and key 1 would add up to 1.5; the result is held at 1.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  input.FeedKey(KeyCode::RightArrow, false);
  input.FeedKey(KeyCode::GamepadDPadDown, true);
  input.FeedAxis("AimX", -3.0f);
  input.FeedAxis("Custom", 0.25f);
  Frame();
  // With the key released, the stick's 0.5 shows again: the key was combined with it, not written
  // over it.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_EQ(Input::GetAxis("Vertical"), -1);
  EXPECT_EQ(Input::GetAxis("AimX"), -1) << "values are clamped";
  EXPECT_FLOAT_EQ(Input::GetAxis("Custom"), 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Custom"), 0.25f) << "a stick keeps its value until it moves";
}

// The press belongs to the first frame, and the release of the same button has to wait for the
// second. The later move to 50 60 waits behind that release, so the position never runs ahead of
// the button. The tap is a separate kind of event and is delivered in the first frame despite
// being fed last.
TEST_F(InputTest, PointerButtonMovesAndTaps) {
  input.FeedPointerMove({5, 6});
  input.FeedPointerButton(true, {10, 20});
  input.FeedPointerButton(false, {30, 40});
  input.FeedPointerMove({50, 60});
  input.FeedTap({320, 240});
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_EQ(Input::GetPointerPosition(), (Vector2{10, 20})) << "the move after the held-back release waits too";
  ASSERT_EQ(input.Taps().size(), 1u);
  EXPECT_EQ(input.Taps()[0], (Vector2{320, 240}));
  Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::GetPointerPosition(), (Vector2{50, 60}));
  EXPECT_TRUE(input.Taps().empty());
}

TEST_F(InputTest, NamedTapIsConsumedOnceAndOnlyInItsFrame) {
  input.FeedNamedTap("BtnPlay");
  input.FeedNamedTap("BtnPlay");
  // Before the next frame the taps are only queued and cannot be claimed.
  EXPECT_FALSE(Input::ConsumeNamedTap("BtnPlay"));
  Frame();
  EXPECT_FALSE(Input::ConsumeNamedTap("BtnShop"));
  EXPECT_TRUE(Input::ConsumeNamedTap("BtnPlay"));
  EXPECT_TRUE(Input::ConsumeNamedTap("BtnPlay"));
  // Two taps were fed and each successful call used up one, so the third finds nothing; the miss
  // on BtnShop used up none.
  EXPECT_FALSE(Input::ConsumeNamedTap("BtnPlay"));
  input.FeedNamedTap("BtnShop");
  Frame();
  // The first frame makes the tap visible and the second, with nobody claiming it, drops it.
  Frame();
  EXPECT_FALSE(Input::ConsumeNamedTap("BtnShop")) << "an unclaimed tap does not linger";
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeldOrOnItsWay) {
  input.FeedKey(KeyCode::J, true);
  input.FeedPointerButton(true, {1, 1});
  input.FeedAxis("AimY", 0.8f);
  Frame();
  // This press is still queued when everything is released, so unlike J it has not yet been seen
  // by any frame.
  input.FeedKey(KeyCode::K, true);
  input.ReleaseAll();
  Frame();
  EXPECT_TRUE(input.KeyUp(KeyCode::J));
  EXPECT_TRUE(input.PointerUp());
  // The stick value of 0.8 would otherwise stay until the next movement.
  EXPECT_EQ(input.Axis("AimY"), 0);
  Frame();
  EXPECT_TRUE(input.KeyUp(KeyCode::K)) << "pressed and released in one gap: down, then up";
  EXPECT_FALSE(input.Key(KeyCode::K));
}

TEST(KeyNamesTest, EveryKeyRoundTripsThroughItsName) {
  // This walks the codes as plain numbers, so every value from 1 up to the count needs a name that
  // parses; a gap in the enum would fail here.
  for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
    auto key = static_cast<KeyCode>(i);
    KeyCode parsed = KeyCode::None;
    std::string name(KeyNames::Name(key));
    ASSERT_TRUE(KeyNames::Parse(name, parsed)) << name;
    EXPECT_EQ(parsed, key) << name;
  }
}

TEST(KeyNamesTest, AcceptsOtherSpellingsAndCaseButNotUnknownNames) {
  KeyCode key = KeyCode::None;
  struct Case {
    const char* name;
    KeyCode key;
  };
  for (const Case& c : {Case{"right", KeyCode::RightArrow}, Case{"RightArrow", KeyCode::RightArrow},
                        Case{"SPACE", KeyCode::Space}, Case{"Return", KeyCode::Enter}, Case{"j", KeyCode::J},
                        Case{"7", KeyCode::Alpha7}, Case{"gamepaddpadleft", KeyCode::GamepadDPadLeft}}) {
    ASSERT_TRUE(KeyNames::Parse(c.name, key)) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
  }
  // The empty text and the name of the no-key value are refused like any unknown word, as is the
  // bare prefix Gamepad.
  for (const char* bad : {"", "None", "Jump", "F13", "Gamepad"}) EXPECT_FALSE(KeyNames::Parse(bad, key)) << bad;
}

}  // namespace
