/*
 * Checks touches that are followed per finger id, and drags aimed at a control by its name. The
 * first test feeds the input directly and compares whole frames as short texts. The second sends
 * script lines through the input while a recorder listens, then parses the recording and compares
 * its events with the script's. Here a frame is just BeginFrame on a bare Input, so events have to
 * be fed before that call to show up after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::InputScriptError;
using engine::Vector2;

// Turns a frame's touches into texts such as "1 began at 10", in the order the input lists them,
// so that one comparison covers finger, edge and x position. The y position is left out, which is
// why the tests vary x.
std::vector<std::string> Seen(const Input& input) {
  std::vector<std::string> seen;
  for (const Input::Touch& t : input.Touches()) {
    seen.push_back(std::to_string(t.finger) + (t.began ? " began" : "") + (t.ended ? " ended" : "") + " at " +
                   std::to_string(static_cast<int>(t.position.x)));
  }
  return seen;
}

TEST(TouchInputTest, EachFingerIsTrackedOnItsOwnAndAQuickTouchIsSpreadOverTwoFrames) {
  Input input;
  input.FeedTouchDown(1, {10, 0});
  input.FeedTouchDown(2, {20, 0});
  input.BeginFrame();
  EXPECT_EQ(Seen(input), (std::vector<std::string>{"1 began at 10", "2 began at 20"}));
  input.FeedTouchMove(2, {25, 0});
  input.FeedTouchUp(1, {11, 0});
  input.FeedTouchDown(3, {30, 0});
  input.FeedTouchUp(3, {31, 0});  // down and up before the next frame
  input.BeginFrame();
  // Finger 3 went down and up in one gap, so its lift is held back and it still shows the 30 of
  // its start; finger 1, already down, ends at once at its lift position.
  EXPECT_EQ(Seen(input), (std::vector<std::string>{"1 ended at 11", "2 at 25", "3 began at 30"}));
  input.BeginFrame();
  // A finger that has ended is listed for that one frame and then gone, as finger 1 is here.
  EXPECT_EQ(Seen(input), (std::vector<std::string>{"2 at 25", "3 ended at 31"}));
  // Moves and lifts of unknown fingers must not create a touch.
  input.FeedTouchMove(9, {1, 1});  // a finger never seen down
  input.FeedTouchUp(8, {1, 1});
  input.BeginFrame();
  EXPECT_EQ(Seen(input), (std::vector<std::string>{"2 at 25"}));

  // Twenty more fingers come on top of finger 2, which is still down, to run past the limit.
  for (int f = 10; f < 30; ++f) input.FeedTouchDown(f, {0, 0});
  input.ReleaseAll();  // the window lost focus with fingers on it and more on the way
  input.BeginFrame();
  EXPECT_EQ(input.Touches().size(), Input::kMaxTouches) << "more fingers than that are dropped";
  // Fingers first seen in the frame above can only end in the next one, and an ended touch is
  // still listed then, so it takes two more frames until the list is empty.
  input.BeginFrame();
  input.BeginFrame();
  EXPECT_TRUE(input.Touches().empty());
}

TEST(TouchInputTest, ScriptsTouchAndDragNamedControlsAndRecordingsReplayThem) {
  InputScript script = InputScript::Parse(
      "0.1 touch down 4 100 200 pointer\n0.1 touch move 4 110 210\n0.1 aim-drag JoystickAim 0.5 -1\n"
      "0.2 touch up 4\n0.2 aim-release JoystickAim\n",
      "hands.input");
  Input input;
  engine::InputRecorder recorder;
  input.SetRecorder(&recorder);
  // Feeds what is due up to and including 0.1 s; the lines at 0.2 s stay for the later call.
  script.FeedDue(0.1, input);
  input.BeginFrame();
  ASSERT_EQ(input.Touches().size(), 1u);
  // The down at 100 200 and the move to 110 210 fall into one frame, which shows the latest
  // position.
  EXPECT_EQ(input.Touches()[0].position, (Vector2{110, 210}));
  // This flag comes from the word pointer at the end of the down line.
  EXPECT_TRUE(input.Touches()[0].pointer);
  ASSERT_EQ(input.NamedDrags().size(), 1u);
  // The drag does not hold the name as text; TapName turns what it holds back into it.
  EXPECT_EQ(input.TapName(input.NamedDrags()[0].name), "JoystickAim");
  EXPECT_EQ(input.NamedDrags()[0].offset, (Vector2{0.5f, -1}));
  script.FeedDue(0.2, input);
  input.BeginFrame();
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_TRUE(input.Touches()[0].ended);
  EXPECT_EQ(input.Touches()[0].position, (Vector2{110, 210})) << "lifted where it last was";
  ASSERT_EQ(input.NamedDrags().size(), 1u);
  EXPECT_TRUE(input.NamedDrags()[0].release);
  input.SetRecorder(nullptr);

  InputScript replay = InputScript::Parse(recorder.Text(), "replay.input");
  // The recording holds one event more than the script. The loop below compares the script's
  // events from the start, so the extra one has to come after them.
  ASSERT_EQ(replay.Events().size(), script.Events().size() + 1) << recorder.Text();
  for (std::size_t i = 0; i < script.Events().size(); ++i) {
    EXPECT_EQ(replay.Events()[i].kind, script.Events()[i].kind) << recorder.Text();
  }
  // The kind alone does not show this flag, so it is checked apart.
  EXPECT_TRUE(replay.Events()[0].pointer) << recorder.Text();
}

TEST(TouchInputTest, BadTouchAndDragLinesStopTheScript) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"0.5 touch", "touch needs down, move or up and a finger id"},
      {"0.5 touch down -1 1 2", "the finger id must be a whole number from 0, got \"-1\""},
      {"0.5 touch down 1.5 1 2", "the finger id must be a whole number from 0"},
      {"0.5 touch tap 1 1 2", "touch needs down, move or up, got \"tap\""},
      {"0.5 touch down 1 5", "touch down needs a finger id, x and y"},
      {"0.5 touch up 1 5", "touch up takes no position or both x and y"},
      {"0.5 touch move 1 5 6 7", "unexpected \"7\" after the event"},
      {"0.5 touch move 1 5 6 pointer", "unexpected \"pointer\" after the event"},
      {"0.5 touch down 1 5 6 mouse", "unexpected \"mouse\" after the event"},
      {"0.5 aim-drag JoystickAim 0.5", "aim-drag needs a control name, x and y"},
      {"0.5 aim-drag JoystickAim 1.5 0", "aim-drag x and y must be from -1 to 1"},
      {"0.5 aim-drag JoystickAim 0 nan", "expected a number for y, got \"nan\""},
      {"0.5 aim-release", "aim-release needs a control name"},
      {"0.5 aim-release A B", "unexpected \"B\" after the event"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::Parse(std::string(c.line) + "\n", "bad.input");
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const InputScriptError& e) {
      // Only the start of the text is compared, so an entry may stop before the quoted word, as
      // the one for finger id 1.5 does.
      EXPECT_EQ(std::string(e.what()).rfind(std::string("bad.input:1: ") + c.message, 0), 0u)
          << c.line << " -> " << e.what();
    }
  }
}

}  // namespace
