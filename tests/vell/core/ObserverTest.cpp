/*
 * Checks the observer lists, the handle that undoes several bindings at once, the logger's level
 * filter and the analytics manager that drops its events. The observer cases build their managers
 * locally and compare what a dispatch reached. The logger cases share a fixture that captures log
 * lines while the console is muted, so they can compare the exact text written.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/vell/VellFixture.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"
#include "vell/core/Runtime/Services/IAnalyticsEvent.h"
#include "vell/core/Runtime/Services/Logger.h"
#include "vell/core/Runtime/Services/NullAnalyticsManager.h"

namespace {

using Observer = std::function<void(int)>;

TEST(VellObserverTest, IdsCountUpAndRemovingTwiceIsTrueThenFalse) {
  Vell::ObserverManager<Observer> manager;
  EXPECT_EQ(manager.AddObserver([](int) {}), 0);
  EXPECT_EQ(manager.AddObserver([](int) {}), 1);
  EXPECT_TRUE(manager.RemoveObserver(0));
  EXPECT_FALSE(manager.RemoveObserver(0));
  // Id 0 is free again and one observer remains, yet the next id is 2: it comes from neither the
  // gap nor the current count.
  EXPECT_EQ(manager.AddObserver([](int) {}), 2) << "ids are never reused";
}

TEST(VellObserverTest, DispatchReachesObserversInTheOrderTheyWereAdded) {
  Vell::ObserverManager<Observer> manager;
  std::vector<int> seen;
  // Copying i gives each observer its own tens digit: with the value 1, the third one adds 2 * 10
  // + 1 = 21.
  for (int i = 0; i < 3; ++i) manager.AddObserver([&seen, i](int value) { seen.push_back(i * 10 + value); });
  manager.DispatchEvent([](Observer& o) { o(1); });
  EXPECT_EQ(seen, (std::vector<int>{1, 11, 21}));
}

TEST(VellObserverTest, ClearingAHandleUnbindsEverythingBoundThroughItAndASecondClearDoesNothing) {
  Vell::ObserverManager<Observer> first;
  Vell::ObserverManager<Observer> second;
  Vell::ObserverHandle handle;
  int calls = 0;
  int rollbacks = 0;
  handle.Bind(first).AddObserver([&](int) { ++calls; }).AddObserver([&](int) { ++calls; });
  handle.Bind(second).AddObserver([&](int) { ++calls; });
  handle.Add([&] { ++rollbacks; });
  int other = 0;
  // Bypasses the handle, so Clear has no record of it and the dispatch below still reaches it.
  first.AddObserver([&](int) { ++other; });

  handle.Clear();
  first.DispatchEvent([](Observer& o) { o(0); });
  second.DispatchEvent([](Observer& o) { o(0); });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other, 1) << "observers added directly stay";
  EXPECT_EQ(rollbacks, 1);
  handle.Clear();
  EXPECT_EQ(rollbacks, 1);
}

class VellLoggerTest : public ::testing::Test {
 protected:
  // The echo switch is static and shared by the whole process, so TearDown has to turn it back on
  // for later tests.
  void SetUp() override { engine::Log::SetConsoleEcho(false); }
  void TearDown() override { engine::Log::SetConsoleEcho(true); }
  vell_test::LogCapture log;
};

TEST_F(VellLoggerTest, WritesTagColonMessageUpToWarningAndNothingAtError) {
  Vell::Logger verbose("vellkit");
  EXPECT_EQ(verbose.LogLevel(), Vell::LogLevel::Verbose);
  verbose.Debug("hello");
  // Debug text still passes at Warning; the same call at Error writes nothing.
  Vell::Logger warning("w", Vell::LogLevel::Warning);
  warning.Debug("still written");
  Vell::Logger error("e", Vell::LogLevel::Error);
  error.Debug("never written");
  auto lines = log.Texts(engine::LogType::Log);
  EXPECT_EQ(lines, (std::vector<std::string>{"vellkit: hello", "w: still written"}));
}

struct SomeEvent : Vell::IAnalyticsEvent {
  std::string EventName() const override { return "vell_ad"; }
  Vell::AnalyticsParameters Parameters() const override { return {{"format", std::string("rewarded")}}; }
};

TEST_F(VellLoggerTest, TheNullAnalyticsManagerDropsEveryEvent) {
  Vell::NullAnalyticsManager manager;
  manager.LogEvent(SomeEvent{});
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
