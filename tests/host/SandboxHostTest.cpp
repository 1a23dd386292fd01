/*
 * Tests the sandbox host from two sides: by raw calls on its native classes before a library has
 * started it, and through the library's message bridge once VellFixture has started both. A call
 * goes from the bridge to the host's router and on to the handler of its tag; an asynchronous one
 * carries a callback tag under which the answer comes back in a later frame. Bad calls must not
 * stop the host: they end in an empty reply or a native exception plus a log entry. Other fixtures
 * start the host with a trace file and read back what was recorded, with secrets masked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"
#include "engine/native/NativeProxy.h"
#include "engine/native/NativeRegistry.h"
#include "host/AdjustService.h"
#include "host/PlatformService.h"
#include "host/SandboxHost.h"
#include "tests/support/ScratchPath.h"
#include "tests/vell/VellFixture.h"
#include "vell/core/Adjust/IAdjust.h"
#include "vell/core/MessageBridge.h"
#include "vell/core/Platform.h"
#include "wire/NativeClasses.h"

namespace {

using vell_test::LogCapture;
using vell_test::VellFixture;

// The host seen from the native side alone, before any library has started it.
class SandboxHostRawTest : public ::testing::Test {
 protected:
  // Console echo is off because these tests provoke errors on purpose; the log member still
  // captures them.
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    host::SandboxHost::Install();
  }
  void TearDown() override {
    host::SandboxHost::Uninstall();
    engine::Log::SetConsoleEcho(true);
  }
  static std::shared_ptr<engine::NativeClass> Class(const char* name) { return engine::NativeClass::ForName(name); }
  // Gives the message of the native exception, or an empty text if nothing was thrown. An expected
  // phrase is never found in the empty text, so a call that wrongly succeeds fails the check too.
  // Exceptions of other types pass through.
  static std::string ErrorOf(const std::function<void()>& act) {
    try {
      act();
    } catch (const engine::NativeException& e) {
      return e.what();
    }
    return "";
  }
  LogCapture log;
};

// Exit-time teardown, seen under AddressSanitizer: the host's destructor unregisters its classes.
TEST(SandboxHostExitTest, AProcessThatExitsWithTheHostStillInstalledEndsCleanly) {
  // In this style the child process runs the test binary afresh instead of going on from a bare
  // fork, so threads of this process cannot disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit destroys static objects but not the locals of the block, and there is no Uninstall
  // before it. The host's destructor therefore runs among the other static destructors, and a
  // crash there would change the exit code from 0.
  EXPECT_EXIT(
      {
        engine::Log::SetConsoleEcho(false);
        host::SandboxHost::Install();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SandboxHostRawTest, MessagesBeforeInitializePluginsAreRejectedWithAClearError) {
  auto bridge = Class(wire::NativeClasses::kMessageBridge);
  EXPECT_NE(ErrorOf([&] {
              bridge->CallStatic("call", {"Platform_getDensity", ""});
            }).find("\"Platform_getDensity\" before UnityPluginManager.initializePlugins"),
            std::string::npos);
  // The start-up order is setActivity, then initializePlugins, then anything else. Each step
  // called too early names the step it is waiting for.
  auto plugins = Class(wire::NativeClasses::kPluginManager);
  EXPECT_NE(
      ErrorOf([&] { plugins->CallStatic("addPlugin", {"AdMob"}); }).find("before UnityPluginManager.initializePlugins"),
      std::string::npos);
  EXPECT_NE(ErrorOf([&] { plugins->CallStatic("initializePlugins", {"2.7.1"}); }).find("before setActivity"),
            std::string::npos);
  // The refused calls must leave no trace in the state: a failed initializePlugins does not count
  // as a start.
  EXPECT_FALSE(host::SandboxHost::Current()->Started());
  EXPECT_FALSE(log.Texts(engine::LogType::Error).empty()) << "rejections are logged as well";
}

TEST_F(SandboxHostRawTest, CallbacksMustBeProxiesOfTheRightInterface) {
  auto plugins = Class(wire::NativeClasses::kPluginManager);
  auto activity = Class(wire::NativeClasses::kPlayer)->GetStatic("currentActivity");
  // The start-up is done properly first, otherwise the calls below would be refused for their
  // order and not for their arguments.
  plugins->CallStatic("setActivity", {activity});
  plugins->CallStatic("initializePlugins", {"2.7.1"});
  auto notAProxy = std::make_shared<engine::NativeObject>("some.Object");
  EXPECT_NE(ErrorOf([&] {
              Class(wire::NativeClasses::kMessageBridge)->CallStatic("initialize", {notAProxy});
            }).find("expected a proxy of com.vell.internal.UnityMessageBridge$Callback"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { plugins->CallStatic("addPlugin", {"NoSuchNetwork"}); }).find("unknown plugin"),
            std::string::npos);
}

TEST_F(SandboxHostRawTest, InstallingWithATraceFileThatCannotBeCreatedFailsAndInstallsNothing) {
  host::HostOptions options;
  options.tracePath = "/nonexistent-dir/trace.txt";
  // SetUp has already installed a host with default options. After the failed install there is
  // none at all, neither the new one nor the earlier one.
  EXPECT_THROW(host::SandboxHost::Install(options), std::runtime_error);
  EXPECT_EQ(host::SandboxHost::Current(), nullptr);
  // The native classes must be gone as well, or a later lookup would reach a host that no longer
  // exists.
  EXPECT_EQ(engine::NativeRegistry::Find(wire::NativeClasses::kMessageBridge), nullptr);
}

TEST_F(SandboxHostRawTest, ADeviceDensityThatIsNotAFiniteNumberAboveZeroIsRefused) {
  // Each value slips past a different simple check: NaN makes every ordered comparison false, plus
  // infinity is above 0, and -0.0 compares equal to 0 and so is not below it.
  for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    0.0f, -0.0f, -2.0f}) {
    host::HostOptions options;
    options.density = bad;
    try {
      host::SandboxHost::Install(options);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("density must be a finite number above 0"), std::string::npos) << e.what();
    }
    EXPECT_EQ(host::SandboxHost::Current(), nullptr) << bad;
  }
}

class SandboxHostFullTraceTest : public VellFixture {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    host::HostOptions options;
    // On Linux this device opens normally but fails each write for lack of space. The install
    // therefore succeeds and the error only shows at the first line written, unlike a path that
    // cannot be created.
    options.tracePath = "/dev/full";
    Start(options);
  }
};

TEST_F(SandboxHostFullTraceTest, ATraceFileThatTakesNoLinesIsReportedOnceAndTheRunGoesOn) {
  EXPECT_EQ(Vell::PluginManager::Bridge()->Call("Platform_getVersionCode", ""), "1");
  // A second call makes one more line fail, so a report for each failure would push the count
  // above 1.
  Vell::PluginManager::Bridge()->Call("Platform_getVersionCode", "");
  int reports = 0;
  for (const std::string& text : log.Texts(engine::LogType::Error)) {
    if (text.find("cannot write the trace file /dev/full: No space left on device") != std::string::npos) ++reports;
  }
  EXPECT_EQ(reports, 1) << "the first failed line is reported, and only that one";
}

class SandboxHostTest : public VellFixture {
 protected:
  // The cast is unchecked: it holds only while the plugin manager's bridge really is a
  // MessageBridge, and the library must have started before it is called.
  Vell::MessageBridge& Bridge() { return static_cast<Vell::MessageBridge&>(*Vell::PluginManager::Bridge()); }
};

// A headless run's clock runs far ahead of the wall clock: the probe's latency must count on the run's
// clock, or a run waiting on it (an ad's show) plays on for many seconds of its own before the answer.
TEST_F(SandboxHostTest, TheConnectionTestAnswersAfterItsLatencyOnTheRunsClockNotTheWallClock) {
  host::HostOptions options;
  // The latency lies between the two clocks of the loop below: 50 ms of the run's clock is too
  // early, while 300 ms of wall time would be long enough for an answer.
  options.connectionLatencyMs = 100;
  Start(options);
  auto task = Vell::Platform::TestConnection("example.org", 1.0f);
  for (int frame = 0; frame < 3; ++frame) {  // 50 ms of the run's clock, 300 ms of the wall's
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(task.IsCompleted()) << "answered before the run's clock reached the latency";
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_TRUE(task.Result());
}

TEST_F(SandboxHostTest, AnUnknownTagGetsAnErrorInTheLogAndAnEmptyReply) {
  // The caller sees only an empty reply, which a handler could also give, so the log is what tells
  // an unknown tag apart.
  EXPECT_EQ(Bridge().Call("NoSuchTag", "data"), "");
  EXPECT_TRUE(log.Contains("no handler for tag \"NoSuchTag\""));
}

TEST_F(SandboxHostTest, AnUnknownAsyncTagIsStillAnsweredOnceWithAnEmptyReply) {
  auto task = Bridge().CallAsync("NoSuchAsync", "x");
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), "");
  // The bridge registers the reply handler under the tag plus a counter, here 0. It must be
  // removed after the answer, or each call would leave one behind.
  EXPECT_EQ(Bridge().FindHandler("NoSuchAsync0"), nullptr);
}

TEST_F(SandboxHostTest, AFailingHandlerGivesAnEmptyReplyAndTheHostGoesOn) {
  Host().Router().SetSync("Broken", [](const std::string&) -> std::string { throw std::runtime_error("kaput"); });
  // This handler throws before it has used its reply. The caller's task must still complete, or
  // code waiting on it would hang.
  Host().Router().SetAsync("BrokenAsync",
                           [](const std::string&, host::AsyncReply) { throw std::runtime_error("kaput"); });
  EXPECT_EQ(Bridge().Call("Broken", ""), "");
  auto task = Bridge().CallAsync("BrokenAsync", "");
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), "");
  EXPECT_TRUE(log.Contains("handler of \"Broken\" failed: kaput"));
  // An ordinary call after both failures shows that the host still serves messages.
  EXPECT_EQ(Vell::Platform::GetVersionCode(), "1");
}

TEST_F(SandboxHostTest, ABadAdjustRecordIsRefusedByItsHandlerWithoutQuotingTheToken) {
  // In turn: a number too large for a double, one too far below zero, a string where a number
  // belongs, a byte that is not valid UTF-8, and 5000 lists opened but never closed. Each carries
  // the token, so an error that quoted its input would give it away.
  const std::string bad[] = {R"({"token": "secret123456", "environment": 1e400})",
                             R"({"token": "secret123456", "logLevel": -1e999})",
                             R"({"token": "secret123456", "environment": "1"})", "{\"token\": \"secret123456\xff\"}",
                             "{\"token\": \"secret123456\", \"x\": " + std::string(5000, '[')};
  for (const std::string& message : bad) {
    // Cleared for each message, so that an entry from an earlier one cannot satisfy the checks.
    log.Clear();
    EXPECT_EQ(Bridge().Call("AdjustBridgeInitialize", message), "");
    EXPECT_TRUE(log.Contains("AdjustBridgeInitialize: the configuration is not a valid JSON record")) << message;
    // "failed" is the router's word for a handler that threw. Its absence shows that the handler
    // refused the record itself.
    EXPECT_FALSE(log.Contains("failed")) << message;
    EXPECT_FALSE(log.Contains("secret123456")) << message;
  }
  EXPECT_EQ(Host().Adjust().InitializeCount(), 0);
}

TEST_F(SandboxHostTest, ABadAsyncRequestIsRefusedWithItsKindAndPlaceAndNothingOfItsText) {
  struct Case {
    std::string request;
    std::string error;
  };
  // The place is where the parser stopped: in the first request 1e400 fills columns 56 to 60, so
  // the error names column 60. The last two requests are readable JSON of the wrong shape and get
  // a reason instead of a place.
  const Case cases[] = {
      {R"({"callback_tag": "T0", "message": "secret123456", "n": 1e400})", "(bad JSON value at line 1, column 60)"},
      {"{\"callback_tag\": \"T0\", \"message\": \"secret123456\xff\"}", "(JSON syntax error at line 1, column"},
      {"{\"message\": \"secret123456\", \"x\": " + std::string(10000, '['), "(JSON nested too deeply at line 1"},
      {R"(["secret123456"])", "(not a JSON object)"},
      {R"({"callback_tag": 5, "message": "secret123456"})", "(no callback_tag string)"},
  };
  for (const auto& c : cases) {
    log.Clear();
    // The request goes through the synchronous Call because CallAsync would wrap it in a
    // well-formed request of its own, and the bad text would never reach the check.
    EXPECT_EQ(Bridge().Call("Platform_testConnection", c.request), "");
    EXPECT_TRUE(log.Contains("asynchronous \"Platform_testConnection\" without a valid request " + c.error))
        << c.request.substr(0, 60);
    EXPECT_FALSE(log.Contains("secret123456")) << c.request.substr(0, 60);
  }
}

TEST_F(SandboxHostTest, AHandlerThatDropsItsReplyStillAnswersOnce) {
  // The reply object is destroyed unused when the lambda returns. The host has to answer in its
  // place, once and with an empty text, or the task below would never complete.
  Host().Router().SetAsync("Forgetful", [](const std::string&, host::AsyncReply) {});
  auto task = Bridge().CallAsync("Forgetful", "");
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), "");
  EXPECT_TRUE(log.Contains("\"Forgetful0\" was never answered"));
}

TEST_F(SandboxHostTest, AddingANetworkPluginIsAcceptedLoggedAndHeardByListeners) {
  std::vector<std::string> heard;
  Host().AddPluginListener([&](const std::string& name) { heard.push_back(name); });
  // The same call is refused in the raw test above; here the fixture has already run the start-up.
  // The host keeps the name in its own list and also passes it to the listener.
  engine::NativeClass::ForName(wire::NativeClasses::kPluginManager)->CallStatic("addPlugin", {"AdMob"});
  EXPECT_EQ(Host().AddedPlugins(), (std::vector<std::string>{"AdMob"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"AdMob"}));
  EXPECT_TRUE(log.Contains("plugin \"AdMob\" added"));
}

class SandboxHostTraceTest : public VellFixture {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    // The path must be set before Start, which hands it to the host. Each test reads only its own
    // file.
    _path = testsupport::ScratchPath("vell-trace", ".txt");
    host::HostOptions options;
    options.tracePath = _path.string();
    Start(options);
  }
  void TearDown() override {
    // The base class is taken down first, so the file is removed only after the fixture has
    // finished with it.
    VellFixture::TearDown();
    std::filesystem::remove(_path);
  }
  // Reads the file while the host is still running, so it sees a line only if the host has already
  // flushed it.
  std::vector<std::string> TraceLines() const {
    std::ifstream in(_path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path _path;
};

TEST_F(SandboxHostTraceTest, TheTraceShowsTheStartUpOrderAndEveryMessageWithDirectionAndThread) {
  auto task = Vell::Platform::TestConnection("example.org", 0.2f);
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  auto lines = TraceLines();
  // Stops the test here if lines are missing, since the checks below index up to 5.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_NE(lines[0].find("tag=\"UnityPluginManager.setActivity\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("tag=\"UnityPluginManager.initializePlugins\" message=\"2.7.1\""), std::string::npos);
  EXPECT_NE(lines[2].find("tag=\"UnityMessageBridge.initialize\""), std::string::npos);
  EXPECT_NE(lines[3].find("tag=\"UnityThread.initialize\""), std::string::npos);
  EXPECT_NE(lines[4].find("thread=main dir=lib->host tag=\"Platform_testConnection\""), std::string::npos) << lines[4];
  // The library wraps the data in a request with its callback tag. The trace prints the message as
  // a quoted string, which is why the inner quotes carry backslashes.
  EXPECT_NE(lines[4].find(R"(message="{\"callback_tag\":\"Platform_testConnection0\")"), std::string::npos) << lines[4];
  // The answer comes from the host's worker thread and under the callback tag, not under the tag
  // of the request.
  EXPECT_NE(lines[5].find("thread=host-worker dir=host->lib tag=\"Platform_testConnection0\" message=\"true\""),
            std::string::npos)
      << lines[5];
}

TEST_F(SandboxHostTraceTest, TheTokenIsMaskedInTheTrace) {
  Vell::AdjustConfig config;
  config.SetToken("abcdef123456").SetEnvironment(Vell::AdjustEnvironment::Production);
  Vell::PluginManager::CreatePlugin<Vell::IAdjust>()->Initialize(config);
  // Even a message that merely quotes the token later is masked.
  Vell::PluginManager::Bridge()->Call("Echo", "the token is abcdef123456");
  std::string all;
  for (const auto& line : TraceLines()) all += line + "\n";
  EXPECT_EQ(all.find("abcdef123456"), std::string::npos) << all;
  // Shows that the message was traced at all; without this, an empty trace would pass the check
  // above.
  EXPECT_NE(all.find(R"(tag="AdjustBridgeInitialize")"), std::string::npos);
  EXPECT_NE(all.find(R"(\"token\":\"***\",\"environment\":1)"), std::string::npos) << all;
}

TEST_F(SandboxHostTraceTest, ALongQuotedTokenInsideAnAsyncRequestIsMaskedWholeInTheTrace) {
  // The quotes inside the token are escaped once in the record and again in the request around it.
  // A mask that ended at the first inner quote would leave the run of z visible, and one that
  // ended at the second would leave "tail".
  const std::string token = "q\"" + std::string(18500, 'z') + "\"tail";
  const std::string record = nlohmann::ordered_json{{"token", token}, {"environment", 1}}.dump();
  // This test never initializes Adjust with the token, so the mask has to find it by its field
  // name, inside a string within the request.
  auto reply = Vell::PluginManager::Bridge()->CallAsync("AdjustBridgeInitializeAsync", record);
  ASSERT_TRUE(RunFramesUntil([&] { return reply.IsCompleted(); }));
  std::string all;
  for (const auto& line : TraceLines()) all += line + "\n";
  EXPECT_NE(all.find("AdjustBridgeInitializeAsync0"), std::string::npos) << "the request was traced";
  EXPECT_EQ(all.find("zzzzzzzz"), std::string::npos);
  EXPECT_EQ(all.find("tail"), std::string::npos);
}

}  // namespace
