/*
 * Checks a writer that takes file contents from its caller and puts them on disk in the
 * background. The tests steer it through a GatedDisk, which can hold writes at a gate or make the
 * next ones fail, and then use Wait to learn how a path fared. Results are read from three places:
 * what the disk recorded, the file itself, and the log that the writer's reporter feeds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/BackgroundWriter.h"
#include "engine/files/Files.h"
#include "tests/engine/files/GatedDisk.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::BackgroundWriter;
using engine::LogType;
namespace fs = std::filesystem;

class BackgroundWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sends the writer's reports into the engine log, where `log` picks them up; without it the
    // checks on errors and warnings would find nothing.
    writer.SetReporter([](bool isError, const std::string& text) {
      if (isError) {
        engine::Log::Error(text);
      } else {
        engine::Log::Warning(text);
      }
    });
    dir = fs::temp_directory_path() / ("grimwick-writer-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string File(const char* name) const { return (dir / "data" / name).string(); }

  // The writer holds on to `disk`, so it is declared after it and therefore destroyed before it.
  fs::path dir;
  testsupport::LogCapture log{true};
  testsupport::GatedDisk disk;
  BackgroundWriter writer{disk};
};

TEST_F(BackgroundWriterTest, SavesHandedInWhileTheDiskStallsReturnAtOnceAndTheLastStateWins) {
  const std::string path = File("prefs.json");
  disk.Stall();
  writer.Replace(path, "1");
  // Makes sure "1" has left the queue and stands at the gate. Without this wait "2" or "3" could
  // replace it before it was taken, and the disk would see only "3".
  disk.WaitForStarted(1);
  // The caller (a frame) goes on while the disk holds the first write.
  writer.Replace(path, "2");
  writer.Replace(path, "3");
  EXPECT_TRUE(disk.written().empty()) << "the hand-ins returned before any write finished";
  EXPECT_FALSE(writer.Written(path));
  disk.Open();
  EXPECT_TRUE(writer.Wait(path));
  EXPECT_EQ(disk.written(), (std::vector<std::string>{"1", "3"})) << "2 is superseded, 3 written after 1";
  EXPECT_TRUE(writer.Written(path));
  EXPECT_EQ(engine::Files::ReadAll(path), "3") << "the folder is made on a first start";
}

TEST_F(BackgroundWriterTest, AFailedWriteIsLoggedOnceRetriedAndNeverReportedDone) {
  const std::string path = File("prefs.json");
  disk.FailNext(3);
  writer.Replace(path, "coins");
  EXPECT_FALSE(writer.Wait(path));
  disk.Stall();  // the retry, whenever it comes, is held: nothing can have succeeded yet
  EXPECT_FALSE(writer.Written(path));
  disk.Open();
  // Each wait tries again at once (the writer also retries by itself after a pause).
  int failedWaits = 1;
  while (!writer.Wait(path)) ++failedWaits;
  // An upper bound, because the writer's own retries may use up some of the three failures between
  // two waits. The fourth attempt succeeds, hence 3 failures and 1 write below.
  EXPECT_LE(failedWaits, 3);
  EXPECT_TRUE(writer.Written(path));
  EXPECT_EQ(disk.written(), std::vector<std::string>{"coins"});
  EXPECT_EQ(writer.failures(), 3u);
  EXPECT_EQ(writer.writes(), 1u);
  const auto errors = log.Texts(LogType::Error);
  ASSERT_EQ(errors.size(), 1u) << "the same error is not repeated";
  EXPECT_EQ(errors[0], "not written, will try again: " + path + ": cannot be written: No space left on device");
  EXPECT_TRUE(log.Contains(path + ": written after 3 failed attempts"));
}

TEST_F(BackgroundWriterTest, WhatIsGivenUpIsReportedLostAndStaysNotWritten) {
  const std::string path = File("prefs.json");
  disk.FailNext(1000);  // a retry of its own before the drop fails too
  writer.Replace(path, "coins");
  EXPECT_FALSE(writer.Wait(path));
  // Must come before the disk is mended, or a retry could still write "coins". With the disk
  // working again, the next failed wait can only be due to the giving up.
  writer.DropFailed();
  disk.FailNext(0);
  EXPECT_TRUE(log.Contains("not written, given up: " + path));
  EXPECT_FALSE(writer.Wait(path)) << "returns at once: nothing more is tried";
  EXPECT_FALSE(writer.Written(path));
  writer.Replace(path, "more coins");
  EXPECT_TRUE(writer.Wait(path));
  EXPECT_EQ(disk.written(), std::vector<std::string>{"more coins"});
}

TEST_F(BackgroundWriterTest, AWriteThatFailsIsTriedAgainWithoutAnyoneWaiting) {
  const std::string path = File("prefs.json");
  disk.FailNext(1);
  writer.Replace(path, "coins");
  // Nobody has called Wait yet, so this second attempt can only be the writer's own. It has merely
  // started at this point, which is why Wait follows.
  disk.WaitForStarted(2);  // the retry, after its pause
  EXPECT_TRUE(writer.Wait(path));
  EXPECT_EQ(disk.written(), std::vector<std::string>{"coins"});
}

TEST_F(BackgroundWriterTest, AppendedLinesKeepTheirOrderThroughFailuresAndTheOldestGoBeyondTheBound) {
  const std::string path = File("analytics.jsonl");
  disk.FailNext(1000);
  writer.Append(path, "a\n", 1, 3);
  EXPECT_FALSE(writer.Wait(path));
  // The last two arguments are the number of lines in the text and the most lines to keep. With
  // "a" still queued, 1 + 2 + 1 makes 4 lines against a bound of 3, so "a" goes.
  writer.Append(path, "b\nc\n", 2, 3);
  writer.Append(path, "d\n", 1, 3);
  disk.FailNext(0);
  EXPECT_TRUE(writer.Wait(path));
  EXPECT_EQ(engine::Files::ReadAll(path), "b\nc\nd\n");
  EXPECT_TRUE(log.Contains(path + ": 1 oldest lines dropped")) << "counted in a warning";
}

TEST_F(BackgroundWriterTest, WhatIsQueuedIsWrittenBeforeTheWriterStops) {
  const std::string path = File("prefs.json");
  {
    BackgroundWriter another(disk);
    disk.Stall();
    another.Replace(path, "1");
    another.Replace(path, "2");
    // The gate has to open before the scope ends, since the destructor writes what is queued.
    // Whether "1" reaches the disk depends on timing, so only the final content is checked.
    disk.Open();
  }
  EXPECT_EQ(engine::Files::ReadAll(path), "2");
}

}  // namespace
