#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"
#include "engine/native/NativeProxy.h"
#include "engine/native/NativeRegistry.h"
#include "host/PlatformService.h"
#include "host/SandboxHost.h"
#include "wire/NativeClasses.h"
#include "tests/vell/VellFixture.h"
#include "vell/core/Adjust/IAdjust.h"
#include "vell/core/MessageBridge.h"
#include "vell/core/Platform.h"

namespace {

using vell_test::LogCapture;
using vell_test::VellFixture;

// The host seen from the native side alone, before any library has started it.
class SandboxHostRawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    host::SandboxHost::Install();
  }
  void TearDown() override {
    host::SandboxHost::Uninstall();
    engine::Log::SetConsoleEcho(true);
  }
  static std::shared_ptr<engine::NativeClass> Class(const char* name) { return engine::NativeClass::ForName(name); }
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

TEST_F(SandboxHostRawTest, MessagesBeforeInitializePluginsAreRejectedWithAClearError) {
  auto bridge = Class(wire::NativeClasses::kMessageBridge);
  EXPECT_NE(ErrorOf([&] {
              bridge->CallStatic("call", {"Platform_getDensity", ""});
            }).find("\"Platform_getDensity\" before UnityPluginManager.initializePlugins"),
            std::string::npos);
  auto plugins = Class(wire::NativeClasses::kPluginManager);
  EXPECT_NE(
      ErrorOf([&] { plugins->CallStatic("addPlugin", {"AdMob"}); }).find("before UnityPluginManager.initializePlugins"),
      std::string::npos);
  EXPECT_NE(ErrorOf([&] { plugins->CallStatic("initializePlugins", {"2.7.1"}); }).find("before setActivity"),
            std::string::npos);
  EXPECT_FALSE(host::SandboxHost::Current()->Started());
  EXPECT_FALSE(log.Texts(engine::LogType::Error).empty()) << "rejections are logged as well";
}

TEST_F(SandboxHostRawTest, CallbacksMustBeProxiesOfTheRightInterface) {
  auto plugins = Class(wire::NativeClasses::kPluginManager);
  auto activity = Class(wire::NativeClasses::kPlayer)->GetStatic("currentActivity");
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
  EXPECT_THROW(host::SandboxHost::Install(options), std::runtime_error);
  EXPECT_EQ(host::SandboxHost::Current(), nullptr);
  EXPECT_EQ(engine::NativeRegistry::Find(wire::NativeClasses::kMessageBridge), nullptr);
}

class SandboxHostTest : public VellFixture {
 protected:
  Vell::MessageBridge& Bridge() { return static_cast<Vell::MessageBridge&>(*Vell::PluginManager::Bridge()); }
};

TEST_F(SandboxHostTest, AnUnknownTagGetsAnErrorInTheLogAndAnEmptyReply) {
  EXPECT_EQ(Bridge().Call("NoSuchTag", "data"), "");
  EXPECT_TRUE(log.Contains("no handler for tag \"NoSuchTag\""));
}

TEST_F(SandboxHostTest, AnUnknownAsyncTagIsStillAnsweredOnceWithAnEmptyReply) {
  auto task = Bridge().CallAsync("NoSuchAsync", "x");
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), "");
  EXPECT_EQ(Bridge().FindHandler("NoSuchAsync0"), nullptr);
}

TEST_F(SandboxHostTest, AFailingHandlerGivesAnEmptyReplyAndTheHostGoesOn) {
  Host().Router().SetSync("Broken", [](const std::string&) -> std::string { throw std::runtime_error("kaput"); });
  Host().Router().SetAsync("BrokenAsync",
                           [](const std::string&, host::AsyncReply) { throw std::runtime_error("kaput"); });
  EXPECT_EQ(Bridge().Call("Broken", ""), "");
  auto task = Bridge().CallAsync("BrokenAsync", "");
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), "");
  EXPECT_TRUE(log.Contains("handler of \"Broken\" failed: kaput"));
  EXPECT_EQ(Vell::Platform::GetVersionCode(), "1");
}

TEST_F(SandboxHostTest, AHandlerThatDropsItsReplyStillAnswersOnce) {
  Host().Router().SetAsync("Forgetful", [](const std::string&, host::AsyncReply) {});
  auto task = Bridge().CallAsync("Forgetful", "");
  ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), "");
  EXPECT_TRUE(log.Contains("\"Forgetful0\" was never answered"));
}

TEST_F(SandboxHostTest, AddingANetworkPluginIsAcceptedLoggedAndHeardByListeners) {
  std::vector<std::string> heard;
  Host().AddPluginListener([&](const std::string& name) { heard.push_back(name); });
  engine::NativeClass::ForName(wire::NativeClasses::kPluginManager)->CallStatic("addPlugin", {"AdMob"});
  EXPECT_EQ(Host().AddedPlugins(), (std::vector<std::string>{"AdMob"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"AdMob"}));
  EXPECT_TRUE(log.Contains("plugin \"AdMob\" added"));
}

class SandboxHostTraceTest : public VellFixture {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    _path = std::filesystem::temp_directory_path() /
            ("vell-trace-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    host::HostOptions options;
    options.tracePath = _path.string();
    Start(options);
  }
  void TearDown() override {
    VellFixture::TearDown();
    std::filesystem::remove(_path);
  }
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
  ASSERT_GE(lines.size(), 6u);
  EXPECT_NE(lines[0].find("tag=\"UnityPluginManager.setActivity\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("tag=\"UnityPluginManager.initializePlugins\" message=\"2.7.1\""), std::string::npos);
  EXPECT_NE(lines[2].find("tag=\"UnityMessageBridge.initialize\""), std::string::npos);
  EXPECT_NE(lines[3].find("tag=\"UnityThread.initialize\""), std::string::npos);
  EXPECT_NE(lines[4].find("thread=main dir=lib->host tag=\"Platform_testConnection\""), std::string::npos) << lines[4];
  EXPECT_NE(lines[4].find(R"(message="{\"callback_tag\":\"Platform_testConnection0\")"), std::string::npos) << lines[4];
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
  EXPECT_NE(all.find(R"(tag="AdjustBridgeInitialize")"), std::string::npos);
  EXPECT_NE(all.find(R"(\"token\":\"***\",\"environment\":1)"), std::string::npos) << all;
}

}  // namespace
