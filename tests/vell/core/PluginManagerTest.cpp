/*
 * Checks how the plugin manager starts up and creates plugins, and what the Adjust plugin sends to
 * the host. The fixture has already started host and library when a test body runs, so the first
 * cases just read what the host recorded. The start-up failure case uses no fixture, since it
 * needs the host to be absent. The Adjust cases build a configuration, pass it to Initialize and
 * compare what the host received or logged.
 */
#include <gtest/gtest.h>

#include "engine/native/NativeException.h"
#include "host/AdjustService.h"
#include "tests/vell/VellFixture.h"
#include "vell/core/Adjust/Adjust.h"
#include "vell/core/Adjust/IAdjust.h"
#include "vell/core/KeyNotFoundException.h"
#include "vell/core/PluginManager.h"

namespace {

using vell_test::VellFixture;

class VellPluginManagerTest : public VellFixture {};

TEST_F(VellPluginManagerTest, TheHostSeesSetActivityThenInitializePluginsThenTheBridgeThenTheThreadCallbacks) {
  // Comparing whole vectors catches a missing, extra or reordered call alike.
  EXPECT_EQ(Host().StartupCalls(),
            (std::vector<std::string>{"setActivity", "initializePlugins", "UnityMessageBridge.initialize",
                                      "UnityThread.initialize"}));
  EXPECT_EQ(Host().LibraryVersion(), "2.7.1");
  EXPECT_TRUE(Host().AddedPlugins().empty()) << "plugins are added only when first created";
}

TEST_F(VellPluginManagerTest, CreatingAPluginTwiceReturnsTheSameObjectAndAddsItToTheHostOnce) {
  auto first = Vell::PluginManager::CreatePlugin<Vell::IAdjust>();
  auto second = Vell::PluginManager::CreatePlugin<Vell::IAdjust>();
  ASSERT_NE(first, nullptr);
  // The pointers are compared, so an equal but separate second object would fail.
  EXPECT_EQ(first, second);
  EXPECT_EQ(Host().AddedPlugins(), (std::vector<std::string>{"Adjust"}));
  EXPECT_TRUE(log.Contains("vellkit: Adjust: constructor"));
}

// Declared only in this test, so the manager's table can have no entry for it.
class NotInTheTable : public Vell::IPlugin {};

TEST_F(VellPluginManagerTest, AnInterfaceOutsideTheTableFailsWithTheMissingKeyErrorAndTellsTheHostNothing) {
  EXPECT_THROW(Vell::PluginManager::CreatePlugin<NotInTheTable>(), Vell::KeyNotFoundException);
  EXPECT_TRUE(Host().AddedPlugins().empty());
}

TEST(VellPluginManagerStartTest, WithoutAHostTheStartUpFailsWithAClearError) {
  engine::World world;
  // Earlier tests in the same process may have left a host or a started manager behind; both are
  // removed so that the start below really begins from nothing.
  host::SandboxHost::Uninstall();
  Vell::PluginManager::Shutdown();
  try {
    Vell::PluginManager::InitializePlugins();
    ADD_FAILURE() << "started without a host";
  } catch (const engine::NativeException& e) {
    EXPECT_NE(std::string(e.what()).find("com.vell.internal.UnityPluginManager"), std::string::npos) << e.what();
  }
  // Clears whatever the failed start left, so the next test begins afresh.
  Vell::PluginManager::Shutdown();
}

class VellAdjustTest : public VellFixture {};

TEST_F(VellAdjustTest, ProductionConfigurationTravelsAsTheDocumentedRecord) {
  std::string seen;
  auto adjust = Vell::PluginManager::CreatePlugin<Vell::IAdjust>();
  Vell::AdjustConfig config;
  config.SetToken("abc123def456").SetEnvironment(Vell::AdjustEnvironment::Production);
  adjust->Initialize(config);
  auto received = Host().Adjust().Received();
  // ASSERT stops the test here when nothing arrived, before the empty optional would be
  // dereferenced.
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(received->token, "abc123def456");
  // The enum travels as a number: 1 for Production, and 0 for the sandbox default in the next
  // test. The log level and event buffering were not set, so the two checks below show their
  // defaults.
  EXPECT_EQ(received->environment, 1);
  EXPECT_EQ(received->logLevel, 0);
  EXPECT_FALSE(received->eventBufferingEnabled);

  // The exact wire text, read by a handler swapped in for the host's own.
  Host().Router().SetSync("AdjustBridgeInitialize", [&](const std::string& message) {
    seen = message;
    return std::string();
  });
  // The second call on the same plugin sends the record again, this time to the new handler. The
  // text is compared whole, so the order of the fields counts as well.
  adjust->Initialize(config);
  EXPECT_EQ(seen, R"({"token":"abc123def456","environment":1,"logLevel":0,"eventBufferingEnabled":false})");
}

TEST_F(VellAdjustTest, OnlySetTokenMeansTheSandboxEnvironmentAndChainedSettersReturnTheSameConfiguration) {
  Vell::AdjustConfig config;
  // Comparing addresses proves that the chain ends at the original object and not at a copy.
  EXPECT_EQ(&config.SetToken("t0k3n").SetEnvironment(Vell::AdjustEnvironment::Production), &config);
  Vell::AdjustConfig tokenOnly;
  tokenOnly.SetToken("t0k3n");
  Vell::PluginManager::CreatePlugin<Vell::IAdjust>()->Initialize(tokenOnly);
  ASSERT_TRUE(Host().Adjust().Received().has_value());
  EXPECT_EQ(Host().Adjust().Received()->environment, 0);
}

TEST_F(VellAdjustTest, TheTokenNeverReachesTheLog) {
  Vell::AdjustConfig config;
  config.SetToken("secrettoken1").SetEnvironment(Vell::AdjustEnvironment::Production);
  Vell::PluginManager::CreatePlugin<Vell::IAdjust>()->Initialize(config);
  // Confirms that the start was logged at all; with an empty log the check for the token would
  // pass without showing anything.
  EXPECT_TRUE(log.Contains("Adjust started"));
  EXPECT_FALSE(log.Contains("secrettoken1"));
}

}  // namespace
