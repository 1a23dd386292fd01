/*
 * Runs the game's whole service start-up inside the test process and checks what reaches
 * attribution, ads and analytics. A test first places JSON in the data folder, as the server's
 * answer or as a value activated earlier, then launches and steps the world until the
 * configuration fetch has ended. The number of ad networks then tells which configuration won: one
 * for the test's own value, four for the shipped one. Files in the data folder outlive a relaunch
 * while the in-memory services do not, and that is how a value passes from one launch to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/files/Files.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/ManagerAdmob.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/services/RemoteConfigClient.h"
#include "game/services/SocialSdk.h"
#include "host/AdjustService.h"
#include "host/SandboxHost.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrefsSandbox.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/MediationManager.h"
#include "vell/core/PluginManager.h"

namespace {

using Grimwick::ServiceLocator;
using Grimwick::Manager::AnalyticsSdk;
using Grimwick::Manager::ManagerAdmob;
using Grimwick::Manager::SocialSdk;

// A complete, acceptable configuration with a single network, so a count of 1 can't be mistaken
// for the shipped configuration's 4.
constexpr const char* kOneNetwork = R"({"networks": [{"network": "ad_mob"}], "ads": [
    {"format": "interstitial", "instance": {"network": "ad_mob", "id": "remote-inter"}}]})";

// A start-up of the game's services in a private data folder, as a launch of the game would run it.
class StartupServicesTest : public coretest::CoreTest {
 protected:
  // The folder has to exist before Serve or Store is called, because an ofstream creates a file
  // but not its directory.
  StartupServicesTest() {
    SocialSdk::Reset();
    std::filesystem::create_directories(engine::Application::persistentDataPath());
  }
  // These switches are static and outlive the fixture. Without the reset, a test that went offline
  // or took the analytics SDK away would change the start-up of the tests run after it in the same
  // process.
  ~StartupServicesTest() override {
    Grimwick::ServiceLocator::Reset();
    SocialSdk::Reset();
    AnalyticsSdk::SetAvailable(true);
    Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = false;
    Grimwick::Manager::RemoteConfigClient::SetOffline(false);
  }

  // Start-up has to finish within one frame; the configuration fetch is not part of that and may
  // still be running on return.
  void Launch() {
    auto startup = ServiceLocator::Initialize();
    world.Frame(kStep);
    ASSERT_TRUE(startup.IsCompleted());
    startup.Result();
  }
  // Ends the running session and starts another over the same data folder. The services go first,
  // then the host, plugins and mediation, and the host is installed again before Launch needs it.
  // It also works as the first launch of a test.
  void Relaunch() {
    ServiceLocator::Reset();
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    Vell::MediationManager::Reset();
    host::SandboxHost::Install();
    Launch();
  }
  // Past the fetch's latency.
  void AwaitFetch() { Frames(60); }
  // Looked up anew on each call, so a test gets the manager of the current launch after Relaunch.
  ManagerAdmob* Ads() { return ServiceLocator::GetService<ManagerAdmob>(); }
  // A missing manager or one of another type gives 0, which matches neither 1 nor 4, so the test
  // fails on the count and doesn't crash.
  std::size_t NetworkCount() {
    auto manager = std::dynamic_pointer_cast<Vell::DefaultAdsManager>(Ads()->adsManager);
    return manager ? manager->Config().Networks().Networks().size() : 0;
  }
  // The configuration goes in as a JSON string inside a well-formed outer object. Broken text such
  // as "{not json" therefore arrives intact as a value, and it is the value that gets judged, not
  // the envelope.
  void Serve(const std::string& adsConfig) {
    std::ofstream(std::filesystem::path(engine::Application::persistentDataPath()) /
                  Grimwick::Manager::RemoteConfigClient::kServerFile)
        << nlohmann::json{{"ads_config", adsConfig}}.dump();
  }

  std::filesystem::path DataFile(const char* name) {
    return std::filesystem::path(engine::Application::persistentDataPath()) / name;
  }
  // Writes the file a launch reads its active value from, as if an earlier session had fetched and
  // activated it.
  void Store(const std::string& adsConfig) {
    std::ofstream(DataFile(Grimwick::Manager::RemoteConfigClient::kActiveFile))
        << nlohmann::json{{"ads_config", adsConfig}}.dump();
  }

  GrimwickTest::PrefsSandbox prefs;
  testsupport::LogCapture log{true};
};

TEST_F(StartupServicesTest, StartUpHandsTheTokenToAttributionUnloggedAndActivatesTheAppOnce) {
  Launch();
  auto received = host::SandboxHost::Current()->Adjust().Received();
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(received->token, GRIMWICK_ADJUST_TOKEN);
  EXPECT_EQ(received->environment, 1) << "production";
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(GRIMWICK_ADJUST_TOKEN), std::string::npos) << line.text;

  EXPECT_EQ(SocialSdk::Activations(), 1);
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerAdmob>());
}

TEST_F(StartupServicesTest, AnOfflineFirstLaunchStartsAdsFromTheShippedConfigurationOnceTheFetchFails) {
  Launch();
  EXPECT_FALSE(Ads()->initialized) << "the fetch is still under way";
  AwaitFetch();
  ASSERT_TRUE(Ads()->initialized);
  EXPECT_EQ(NetworkCount(), 4u);
  EXPECT_TRUE(log.Contains("remote config: fetch failed: no connection"));
}

TEST_F(StartupServicesTest, ARemoteValueTakesEffectOnTheNextLaunchAndALateSecondValueChangesNothing) {
  Serve(kOneNetwork);
  Launch();
  AwaitFetch();
  ASSERT_TRUE(Ads()->initialized);
  EXPECT_EQ(NetworkCount(), 4u) << "read before the activation finished: still the default";
  // Plays the late second value: the manager is already initialized, so the one-network text must
  // leave the count at 4.
  Ads()->Initialize(kOneNetwork);
  EXPECT_EQ(NetworkCount(), 4u);

  Relaunch();
  AwaitFetch();
  EXPECT_EQ(NetworkCount(), 1u);
}

TEST_F(StartupServicesTest, BrokenStoredOrServedValuesFallBackToTheDefault) {
  const auto folder = std::filesystem::path(engine::Application::persistentDataPath());
  // The two files break in different ways. The stored one is valid JSON whose value is a number
  // where text is expected; the served one is neither complete JSON nor valid UTF-8.
  std::ofstream(folder / Grimwick::Manager::RemoteConfigClient::kActiveFile) << R"({"ads_config": 7})";
  std::ofstream(folder / Grimwick::Manager::RemoteConfigClient::kServerFile) << "[\xff";
  Launch();
  AwaitFetch();
  ASSERT_TRUE(Ads()->initialized);
  EXPECT_EQ(NetworkCount(), 4u);
  EXPECT_TRUE(log.Contains("stored values ignored"));
  EXPECT_TRUE(log.Contains("remote config: fetch failed"));
}

TEST_F(StartupServicesTest, OfflineTheFetchFailsThoughTheServerHasAValue) {
  Grimwick::Manager::RemoteConfigClient::SetOffline(true);
  Serve(kOneNetwork);
  Launch();
  AwaitFetch();
  ASSERT_TRUE(Ads()->initialized);
  EXPECT_EQ(NetworkCount(), 4u);
  EXPECT_TRUE(log.Contains("remote config: fetch failed: no connection"));
  EXPECT_FALSE(std::filesystem::exists(DataFile(Grimwick::Manager::RemoteConfigClient::kActiveFile)))
      << "nothing fetched, nothing activated for the next launch";
}

TEST_F(StartupServicesTest, AServedValueThatIsNoAdsConfigurationIsNotActivatedAndTheEarlierOneStays) {
  // Each of these would have turned ads off at every later launch.
  const char* bad[] = {"{not json", "[]", R"({"ads": [{"format": "rewarded"}]})",
                       R"({"networks": [{"network": "iron_source"}]})"};
  for (const char* value : bad) {
    SCOPED_TRACE(value);
    // Written afresh for each bad value, so every pass starts from a good active file. Its exact
    // bytes are kept to show that the refused value didn't touch it.
    Store(kOneNetwork);
    const std::string stored = engine::Files::ReadAll(DataFile(Grimwick::Manager::RemoteConfigClient::kActiveFile));
    Serve(value);
    Relaunch();
    AwaitFetch();
    ASSERT_TRUE(Ads()->initialized);
    EXPECT_EQ(NetworkCount(), 1u) << "the value activated before";
    EXPECT_TRUE(log.Contains("the fetched \"ads_config\" is not activated: ads configuration:"));
    EXPECT_EQ(engine::Files::ReadAll(DataFile(Grimwick::Manager::RemoteConfigClient::kActiveFile)), stored);
  }
}

TEST_F(StartupServicesTest, AStoredValueThatFailsAtStartUpFallsBackToTheShippedConfiguration) {
  // Valid JSON, but the ad has no instance. It is already the active value, so the check made on
  // fetched values can't stop it, and the fault only shows when the ads manager starts.
  Store(R"({"ads": [{"format": "interstitial"}]})");
  Launch();
  AwaitFetch();
  ASSERT_TRUE(Ads()->initialized);
  EXPECT_EQ(NetworkCount(), 4u);
  EXPECT_TRUE(log.Contains("manager ad: bad ads configuration:"));
  EXPECT_TRUE(log.Contains("manager ad: starting from the shipped Data/ads_config_android instead"));
}

TEST_F(StartupServicesTest, WithoutTheAnalyticsSdkAdsStartAtOnceFromTheShippedConfigurationAndAnalyticsStayOff) {
  AnalyticsSdk::SetAvailable(false);
  Serve(kOneNetwork);
  Launch();
  // Checked before AwaitFetch: with no SDK there is no fetch to wait for, so ads must be running
  // when Launch returns.
  ASSERT_TRUE(Ads()->initialized) << "handed over before the facade was registered";
  EXPECT_EQ(NetworkCount(), 4u);
  EXPECT_FALSE(Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted);
  AwaitFetch();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(engine::Application::persistentDataPath()) /
                                       Grimwick::Manager::RemoteConfigClient::kActiveFile))
      << "no remote configuration this session";
}

}  // namespace
