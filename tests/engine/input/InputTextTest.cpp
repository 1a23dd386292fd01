/*
 * Checks typed text on its way from a script, through the input layer, to what a frame reads,
 * along with the UTF-8 codec underneath. A script is parsed as a whole, FeedDue hands the input
 * the lines whose time has come, and the text can be read after BeginFrame. Bad characters and too
 * many names are refused while parsing, with an error that starts with the file's name and the
 * line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::InputScriptError;

TEST(InputTextTest, ScriptsTypeWordsAndCharactersByCodeAndRecordingsReplayThem) {
  InputScript script = InputScript::Parse("0.1 type -5\n0.1 type U+0026\n0.1 type U+00E9\n", "typed.input");
  Input input;
  engine::InputRecorder recorder;
  // Attached before the feeding, since the recorder's text is then parsed as a script of its own
  // and has to give the same characters.
  input.SetRecorder(&recorder);
  script.FeedDue(1.0, input);
  input.BeginFrame();
  EXPECT_EQ(input.TypedText(), "-5&\xC3\xA9");
  input.SetRecorder(nullptr);

  InputScript replay = InputScript::Parse(recorder.Text(), "replay.input");
  Input again;
  replay.FeedDue(1.0, again);
  again.BeginFrame();
  EXPECT_EQ(again.TypedText(), "-5&\xC3\xA9");
  again.BeginFrame();
  EXPECT_EQ(again.TypedText(), "") << "typed text lasts one frame";
}

// What the input layer would drop is refused where the script says it, with its line.
TEST(InputTextTest, ABadCharacterCodeStopsTheScriptAtItsLine) {
  // Besides malformed and missing codes, these are surrogates, control characters and bad UTF-8: a
  // sequence cut short, a space spelt in two bytes (C0 A0), and U+D800 as bytes (ED A0 80).
  for (const char* line : {"0.1 type U+ZZ", "0.1 type U+110000", "0.1 type", "0.1 type U+D800", "0.1 type U+DFFF",
                           "0.1 type U+0007", "0.1 type U+007F", "0.1 type caf\xC3", "0.1 type \xC0\xA0",
                           "0.1 type \xED\xA0\x80", "0.1 type a\x1B"}) {
    try {
      InputScript::Parse(std::string("0.0 type ok\n") + line + "\n", "bad.input");
      ADD_FAILURE() << line << " was accepted";
    } catch (const InputScriptError& e) {
      // A good line comes first, so the number 2 shows that lines are counted and not merely
      // reported as the first.
      EXPECT_EQ(std::string(e.what()).rfind("bad.input:2: ", 0), 0u) << e.what();
    }
  }
  // The last characters before each boundary are typed as written.
  InputScript edges = InputScript::Parse("0 type U+D7FF\n0 type U+E000\n0 type U+10FFFF\n0 type U+0020\n", "edges.input");
  Input input;
  edges.FeedDue(0, input);
  input.BeginFrame();
  // In order: U+D7FF and U+E000 on either side of the surrogates, U+10FFFF as the highest code,
  // and the space as the first one after the control characters.
  EXPECT_EQ(input.TypedText(), "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF ");
}

TEST(InputTextTest, TheCodecRoundTripsEveryLengthAndRefusesWhatIsNoCharacter) {
  // These sit at the edges of the encoded lengths: one byte up to 7F, two up to 7FF, three up to
  // FFFF, then four.
  for (std::uint32_t cp : {0x24u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string bytes;
    ASSERT_TRUE(engine::Utf8::Append(cp, bytes)) << cp;
    std::size_t at = 0;
    std::uint32_t back = 0;
    EXPECT_TRUE(engine::Utf8::Next(bytes, at, back)) << cp;
    EXPECT_EQ(back, cp);
    EXPECT_EQ(at, bytes.size());
  }
  for (std::uint32_t cp : {0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
    std::string bytes;
    EXPECT_FALSE(engine::Utf8::Append(cp, bytes)) << cp;
    EXPECT_TRUE(bytes.empty());
  }
  // Typed text skips a bad sequence byte by byte and keeps what follows it.
  Input input;
  // E2 82 lacks its third byte and ED A0 80 is a surrogate; both vanish while their neighbours
  // stay. The literal is split before "b" because b is a hex digit and would be read as part of
  // \x80.
  input.FeedText("a\xE2\x82z\xF0\x9F\x98\x80\xED\xA0\x80" "b");
  input.BeginFrame();
  EXPECT_EQ(input.TypedText(), "az\xF0\x9F\x98\x80" "b");
}

// A script naming more taps or axes than the input layer holds is refused when read, at the first name
// too many, not when the run reaches it.
TEST(InputTextTest, AScriptWithMoreNamesThanTheInputHoldsIsRefusedWhenRead) {
  const auto script = [](const char* command, std::size_t names) {
    std::string text;
    for (std::size_t i = 0; i < names; ++i) text += "0 " + std::string(command) + " N" + std::to_string(i) + "\n";
    return text;
  };
  // The built-in axes count towards the limit, so a script can add only what they leave.
  const std::size_t newAxes = Input::kNameLimit - Input::kBuiltInAxes.size();
  // Naming N0 again takes no new place, so a script that is already full of taps still parses.
  EXPECT_NO_THROW(InputScript::Parse(script("tap", Input::kNameLimit) + "0 tap N0\n0 axis AimX 1\n", "full.input"));
  const std::string axes = script("axis", newAxes);
  std::string axesText;
  for (std::size_t at = 0, line = 0; line < newAxes; ++line) {
    const std::size_t end = axes.find('\n', at);
    // The helper writes axis lines without a value, so each is copied here with one added before
    // its line break.
    axesText += axes.substr(at, end - at) + " 0.5\n";
    at = end + 1;
  }
  EXPECT_NO_THROW(InputScript::Parse(axesText, "axes.input"));
  struct Case {
    std::string text;
    std::size_t line;
  };
  for (const Case& c : {Case{script("tap", Input::kNameLimit + 1), Input::kNameLimit + 1},
                        Case{script("aim-release", Input::kNameLimit) + "0 tap Another\n", Input::kNameLimit + 1},
                        Case{axesText + "0 axis OneMore 0\n", newAxes + 1}}) {
    try {
      InputScript::Parse(c.text, "many.input");
      ADD_FAILURE() << "a script of " << c.line << " names was accepted";
    } catch (const InputScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("many.input:" + std::to_string(c.line) + ": more ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
