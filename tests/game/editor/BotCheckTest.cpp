#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game/editor/BotCheck.h"
#include "game/editor/LevelDocument.h"
#include "tests/support/ScratchPath.h"

namespace {

namespace fs = std::filesystem;
using Grimwick::Editor::BotCheck;
using Grimwick::Editor::LevelDocument;
using State = BotCheck::Run::State;

// A child's output is taken only as exactly one well-formed result line among whatever else it prints.
TEST(BotCheckTest, AResultIsReadOnlyFromOneWellFormedLine) {
  const std::string good =
      R"(autoplay {"won":false,"time":12.5,"health":0,"x":24.5,"y":5,"reason":"the player fell"})";
  BotCheck::Run run;
  ASSERT_TRUE(BotCheck::ParseResult("Level_9: not won\n" + good + "\n", run));
  EXPECT_EQ(run.state, State::Lost);
  EXPECT_FLOAT_EQ(run.x, 24.5f);
  EXPECT_EQ(run.reason, "the player fell");
  const std::string bad[] = {
      "",
      "Level_9: won in 3 s\n",
      good + "\n" + good + "\n",                                              // two results
      R"(autoplay {"won":"yes","time":1,"health":1,"x":0,"y":0,"reason":""})",  // wrong type
      R"(autoplay {"won":true,"time":1,"health":1,"x":0,"reason":""})",        // a field missing
      R"(autoplay {"won":true,"time":1e999,"health":1,"x":0,"y":0,"reason":""})",
      R"(autoplay {"won":true,"time":1,"health":1,"x":0,"y":0,"reason":"")",     // cut short
      "autoplay [1, 2]",
      std::string("autoplay {\"won\":true,\"reason\":\"\xff\"}"),
  };
  for (const std::string& output : bad) EXPECT_FALSE(BotCheck::ParseResult(output, run)) << output;
}

// Children that die without a result, or never end, are reported as such and never waited on past the
// limit; the temporary folder goes with the check.
TEST(BotCheckTest, ACrashedOrHungChildIsReportedAndTheCheckEnds) {
  const fs::path dir = testsupport::ScratchPath("grimwick-botcheck");
  fs::create_directories(dir);
  const fs::path crash = dir / "crash.sh";
  const fs::path hang = dir / "hang.sh";
  std::ofstream(crash) << "#!/bin/sh\nkill -SEGV $$\n";
  std::ofstream(hang) << "#!/bin/sh\nexec sleep 60\n";
  fs::permissions(crash, fs::perms::owner_all);
  fs::permissions(hang, fs::perms::owner_all);
  const LevelDocument document = LevelDocument::Empty("Broken");
  // The checks' temporary folders go under this test's own, where the end can see them gone.
  const char* tmp = std::getenv("TMPDIR");
  const std::string savedTmp = tmp ? tmp : "";
  setenv("TMPDIR", dir.c_str(), 1);
  for (const auto& [program, state] : {std::pair{crash, State::Crashed}, std::pair{hang, State::Hung}}) {
    BotCheck check;
    check.timeLimit = 0.3;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(check.Start("Broken", "{}", program.string(), dir.string()));
    while (!check.Finished() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      check.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(check.Finished()) << program;
    for (const BotCheck::Run& run : check.Runs()) EXPECT_EQ(run.state, state) << run.reason;
    const std::string report = check.Report(document);
    EXPECT_EQ(report.rfind("bot: 0/10 won\nseed 1: ", 0), 0u) << report;
    EXPECT_NE(report.find(state == State::Crashed ? "crashed (signal 11)" : "no result after 0.3 s"),
              std::string::npos)
        << report;
  }
  if (tmp) {
    setenv("TMPDIR", savedTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  // Nothing of the checks is left in the temporary folder.
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_TRUE(entry.path() == crash || entry.path() == hang) << entry.path();
  }
  fs::remove_all(dir);
}

}  // namespace
