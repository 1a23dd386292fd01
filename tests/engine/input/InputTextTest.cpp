/*
 * Checks typed text on its way from script lines through the input into one frame, and from there
 * through a recorder into a second script that must type the same. The recorder listens only while
 * it is set on the input.
 */
#include <gtest/gtest.h>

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
  input.SetRecorder(&recorder);
  script.FeedDue(1.0, input);
  input.BeginFrame();
  // The word -5 is text, not a number, and U+00E9 arrives as its two UTF-8 bytes.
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

TEST(InputTextTest, ABadCharacterCodeStopsTheScript) {
  // 110000 is one past 10FFFF, the last Unicode code point.
  for (const char* line : {"0.1 type U+ZZ\n", "0.1 type U+110000\n", "0.1 type\n"}) {
    EXPECT_THROW(InputScript::Parse(line, "bad.input"), InputScriptError) << line;
  }
}

}  // namespace
