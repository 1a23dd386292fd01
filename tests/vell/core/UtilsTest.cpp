/*
 * Checks the text conversions for bools and the helpers that start a task without awaiting it.
 * Failures of such a task must end up in the log as two error lines, the message and then the type
 * with its place, because no caller is left to catch them. Most cases hold a task at a gate, hand
 * it over, open the gate and run one frame before they read the log.
 */
#include <gtest/gtest.h>

#include "async/Delay.h"
#include "async/TaskCompletionSource.h"
#include "engine/core/World.h"
#include "tests/vell/VellFixture.h"
#include "vell/core/ArgumentException.h"
#include "vell/core/TaskExtensions.h"
#include "vell/core/Utils.h"

namespace {

using vell_test::LogCapture;

TEST(VellUtilsTest, OnlyTheExactTextTrueIsTrue) {
  struct Case {
    const char* text;
    bool value;
  };
  // Case and spaces count: "True" and " true" are both false.
  for (const auto& c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{"1", false}, Case{"", false},
                        Case{"false", false}, Case{" true", false}}) {
    EXPECT_EQ(Vell::Utils::ToBool(c.text), c.value) << '"' << c.text << '"';
  }
  EXPECT_EQ(Vell::Utils::ToString(true), "true");
  EXPECT_EQ(Vell::Utils::ToString(false), "false");
}

class VellForgetTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsoleEcho(false); }
  void TearDown() override { engine::Log::SetConsoleEcho(true); }
  engine::World world;
  LogCapture log;
};

async::Task<int> FailAfterAWait(async::Task<void> wait) {
  // The function is a coroutine, so the exception thrown after the wait is stored in its task and
  // does not reach whoever opens the gate.
  co_await wait;
  throw Vell::ArgumentException("Failed to call handler: Late0");
}

TEST_F(VellForgetTest, AFailedForgottenTaskWritesTwoErrorLinesTheMessageThenItsTypeAndPlace) {
  async::TaskCompletionSource<void> gate;
  Vell::TaskExtensions::Forget(FailAfterAWait(gate.GetTask()));
  gate.SetResult();
  // Gives the waiting coroutine a frame to resume and fail before the log is read.
  world.Frame(0.016);
  auto errors = log.Texts(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Failed to call handler: Late0");
  EXPECT_NE(errors[1].find("Vell::ArgumentException"), std::string::npos) << errors[1];
  // Looks for this file's path but stops at the colon, so code may move within the file, while
  // renaming the file would break the check.
  EXPECT_NE(errors[1].find("tests/vell/core/UtilsTest.cpp:"), std::string::npos) << errors[1];
}

TEST_F(VellForgetTest, SuccessAndCancellationSayNothing) {
  async::TaskCompletionSource<int> ok;
  async::TaskCompletionSource<int> cancelled;
  Vell::TaskExtensions::Forget(ok.GetTask());
  Vell::TaskExtensions::Forget(cancelled.GetTask());
  ok.SetResult(3);
  cancelled.SetCanceled();
  world.Frame(0.016);
  // Lines covers the whole capture, so a mere note about the cancellation would fail as well.
  EXPECT_TRUE(log.Lines().empty());
}

async::Task<void> MarkThenWait(bool* started, async::Task<void> wait) {
  *started = true;
  // The flag is set before this first wait, which lets the caller tell an immediate start from one
  // put off to a later frame.
  co_await wait;
  throw std::runtime_error("after the wait");
}

TEST_F(VellForgetTest, NoAwaitRunsTheFunctionAtOnceUpToItsFirstWaitAndLogsItsLaterFailure) {
  bool started = false;
  async::TaskCompletionSource<void> gate;
  Vell::Utils::NoAwait([&] { return MarkThenWait(&started, gate.GetTask()); });
  // The gate is still closed, so the function has run up to its wait and has not failed yet.
  EXPECT_TRUE(started);
  EXPECT_TRUE(log.Lines().empty());
  gate.SetResult();
  world.Frame(0.016);
  auto errors = log.Texts(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "after the wait");
  EXPECT_NE(errors[1].find("std::runtime_error"), std::string::npos);
}

TEST_F(VellForgetTest, NoAwaitOfAFunctionThatThrowsBeforeMakingATaskLogsInsteadOfThrowing) {
  // The lambda has no co_await or co_return, so it is an ordinary function: the exception leaves
  // the call itself and there is no task to carry it.
  auto throwing = []() -> async::Task<void> { throw std::runtime_error("no task at all"); };
  EXPECT_NO_THROW(Vell::Utils::NoAwait(throwing));
  // No frame is run first; the failure is already logged when NoAwait returns.
  auto errors = log.Texts(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "no task at all");
}

}  // namespace
