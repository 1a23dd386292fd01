/*
 * Checks the text format that drives input from a script, first as parsed events, then as played
 * back by a headless run. The parser tests look at the event fields and at the exact start of each
 * error, which carries file name and line number. The run tests hand a parsed script to
 * RunHeadless through its options and let a behaviour in the world write down the frame in which
 * each event became visible. The script is kept by pointer in the options and remembers whether
 * its quit line was reached, so it is asked about that after the run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/loop/HeadlessLoop.h"

namespace {

using namespace engine;
using Kind = InputScript::Event::Kind;

TEST(InputScriptTest, ParsesEveryKindOfLine) {
  const char* text =
      "# a comment line\n"
      "\n"
      "0.50 press Right\n"
      "1.20 release right   # trailing comment\n"
      "1.30 axis AimX 0.7\n"
      "2.00 tap 320 240\n"
      "2.00 tap BtnPlay\n"
      "3.00 pointer down 10 20\r\n"
      "3.10 pointer move 11 21\n"
      "3.20 pointer up\n"
      "3.30 pointer up 5 6\n"
      "9.0 quit";
  InputScript script = InputScript::Parse(text, "walk.txt");
  const auto& e = script.Events();
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[0].kind, Kind::Press);
  EXPECT_EQ(e[0].key, KeyCode::RightArrow);
  EXPECT_DOUBLE_EQ(e[0].time, 0.5);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].kind, Kind::Release);
  EXPECT_EQ(e[2].kind, Kind::Axis);
  EXPECT_EQ(e[2].name, "AimX");
  EXPECT_FLOAT_EQ(e[2].value, 0.7f);
  EXPECT_EQ(e[3].kind, Kind::Tap);
  EXPECT_EQ(e[3].position, (Vector2{320, 240}));
  EXPECT_EQ(e[4].kind, Kind::NamedTap);
  EXPECT_EQ(e[4].name, "BtnPlay");
  // This line ends in a carriage return as well as a newline; the coordinates must come out as if
  // it were not there.
  EXPECT_EQ(e[5].kind, Kind::PointerDown);
  EXPECT_EQ(e[5].position, (Vector2{10, 20}));
  EXPECT_EQ(e[6].kind, Kind::PointerMove);
  EXPECT_EQ(e[7].kind, Kind::PointerUp);
  // Without coordinates the event has to say so, since a position of 0 0 would otherwise look like
  // a real one.
  EXPECT_FALSE(e[7].hasPosition);
  EXPECT_TRUE(e[8].hasPosition);
  EXPECT_EQ(e[9].kind, Kind::Quit);
  // The last line has no newline at its end and must still be parsed.
  EXPECT_EQ(e[9].line, 12);
}

TEST(InputScriptTest, EachBadLineNamesFileLineAndProblem) {
  // The message is only the start of what is expected, so an entry may leave out the quoted word
  // that follows it.
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"abc press J", "expected a time in seconds, got \"abc\""},
      {"-1 press J", "the time must not be negative"},
      {"nan press J", "expected a time in seconds"},
      {"0.5", "missing an event after the time"},
      {"0.5 jump", "unknown event \"jump\""},
      {"0.5 press", "press needs a key name"},
      {"0.5 press Jump", "unknown key \"Jump\""},
      {"0.5 press J K", "unexpected \"K\" after the event"},
      {"0.5 axis AimX", "axis needs a name and a value"},
      {"0.5 axis AimX 1.5", "the axis value must be a number from -1 to 1, got \"1.5\""},
      {"0.5 axis AimX left", "the axis value must be a number from -1 to 1"},
      {"0.5 tap", "tap needs a button name or a position x y"},
      {"0.5 tap 320", "tap at a position needs x and y"},
      {"0.5 tap 320 y", "expected a number for y, got \"y\""},
      {"0.5 tap 1 2 3", "unexpected \"3\" after the event"},
      {"0.5 pointer", "pointer needs down, up or move"},
      {"0.5 pointer left", "pointer needs down, up or move, got \"left\""},
      {"0.5 pointer down 10", "pointer down needs x and y"},
      {"0.5 pointer up 10", "pointer up takes no position or both x and y"},
      {"0.5 quit now", "unexpected \"now\" after the event"},
  };
  for (const Case& c : cases) {
    // Two good lines first, so the line number has to be counted, not assumed.
    std::string text = "# header\n0.1 press J\n" + std::string(c.line) + "\n";
    try {
      InputScript::Parse(text, "bad.txt");
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const InputScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string("bad.txt:3: ") + c.message, 0), 0u)
          << c.line << " -> " << e.what();
    }
  }
}

TEST(InputScriptTest, TimeGoingBackwardsIsAnError) {
  try {
    InputScript::Parse("2.0 press J\n1.5 release J\n", "back.txt");
    FAIL();
  } catch (const InputScriptError& e) {
    // The message prints times in short form: 2.0 in the script appears as 2.
    EXPECT_EQ(std::string(e.what()), "back.txt:2: the time 1.5 is before the line above (2)");
  }
  // Equal times are allowed, so several events can share one moment; only a step back is refused.
  EXPECT_NO_THROW(InputScript::Parse("1.0 press J\n1.0 release J\n", "same.txt"));
}

TEST(InputScriptTest, MissingFileIsAClearError) {
  EXPECT_THROW(
      {
        try {
          InputScript::Load("/nonexistent/dir/script.txt");
        } catch (const InputScriptError& e) {
          EXPECT_EQ(std::string(e.what()),
                    "/nonexistent/dir/script.txt: cannot open the input script: No such file or directory");
          // The inner catch checks the text, then throws on so that the outer check can still see
          // the type.
          throw;
        }
      },
      InputScriptError);
}

// Writes down, per frame, what a game behaviour sees of the keys a script drives.
class KeyWatcher : public Behaviour {
 public:
  // The list is borrowed, not owned: it has to outlive the last frame in which Update runs.
  explicit KeyWatcher(std::vector<std::string>* seen) : Behaviour(kUpdate), _seen(seen) {}
  void Update() override {
    const auto frame = std::to_string(World::Current().time().frameCount);
    if (Input::GetKeyDown(KeyCode::RightArrow)) _seen->push_back(frame + " down");
    if (Input::GetKeyUp(KeyCode::RightArrow)) _seen->push_back(frame + " up");
    // Consuming takes the tap away, so one tap gives one entry even if Update asked again.
    if (Input::ConsumeNamedTap("BtnPlay")) _seen->push_back(frame + " BtnPlay");
    // An axis keeps its value from frame to frame, so only a change is written down; otherwise
    // each later frame would add an entry.
    if (Input::GetAxis("AimX") != _aim) {
      _aim = Input::GetAxis("AimX");
      // to_string gives six decimals, such as 0.700000; the first three characters leave 0.7.
      _seen->push_back(frame + " aim " + std::to_string(_aim).substr(0, 3));
    }
  }

 private:
  std::vector<std::string>* _seen;
  float _aim = 0;
};

TEST(InputScriptTest, HeadlessRunFeedsEachEventAtTheFirstFrameWhoseClockReachedIt) {
  World world;
  std::vector<std::string> seen;
  GameObject::Create("watcher")->AddComponent<KeyWatcher>(&seen);
  // At 60 frames a second, frame n ends at n/60 s: 0.50 s is frame 30, 0.51 s is frame 31.
  InputScript script = InputScript::Parse(
      "0.50 press Right\n0.51 release Right\n1.00 tap BtnPlay\n1.005 axis AimX 0.7\n2.0 quit\n3.0 press Right\n",
      "timing.txt");
  HeadlessOptions options;
  options.script = &script;
  const auto frames = RunHeadless(world, options);
  // The axis line at 1.005 s falls at 60.3 frames, so frame 61 is the first whose clock has
  // reached it.
  EXPECT_EQ(seen, (std::vector<std::string>{"30 down", "31 up", "60 BtnPlay", "61 aim 0.7"}));
  // 2.0 s times 60 is frame 120. The press at 3.0 s is never fed, so it is missing from the list
  // above.
  EXPECT_EQ(frames, 120) << "the quit line's frame runs, then the run ends";
  EXPECT_TRUE(script.QuitReached());
}

TEST(InputScriptTest, FramesLimitEndsARunBeforeTheScriptDoes) {
  World world;
  InputScript script = InputScript::Parse("5.0 quit\n", "long.txt");
  HeadlessOptions options;
  options.script = &script;
  // Ten frames cover a sixth of a second, far short of the quit line at 5 s, so the limit must be
  // what ends the run.
  options.maxFrames = 10;
  EXPECT_EQ(RunHeadless(world, options), 10);
  EXPECT_FALSE(script.QuitReached());
}

}  // namespace
