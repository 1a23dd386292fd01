#pragma once

#include <string>
#include <vector>

#include "game/services/ManagerAdmob.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "host/HostOptions.h"
#include "host/SandboxHost.h"
#include "host/ads/AdSandboxSettings.h"
#include "host/ads/AdStage.h"
#include "tests/game/services/AnalyticsTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vell/ads/MediationManager.h"
#include "vell/core/PluginManager.h"

namespace admobtest {

// One ad unit of every format the screens ask for, all on AdMob.
constexpr const char* kConfig = R"({"networks": [{"network": "ad_mob"}], "ads": [
    {"format": "banner", "instance": {"network": "ad_mob", "id": "banner-1"}},
    {"format": "rect", "instance": {"network": "ad_mob", "id": "rect-1"}},
    {"format": "interstitial", "instance": {"network": "ad_mob", "id": "inter-1"}},
    {"format": "rewarded", "instance": {"network": "ad_mob", "id": "reward-1"}}]})";

// The game's ads facade over the real library and the sandbox host (ads fill at once and close after a
// second, watched, every close event sent twice), with the screens' services and a recording analytics
// sink. The facade is not registered: a test that wants the screens to find it registers it.
class SandboxAdsTest : public uitest::UiTest {
 protected:
  SandboxAdsTest() {
    InstallHost(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0,
        "defaults": {"load_latency_ms": 0, "close_after_ms": 1000, "duplicate_event_rate": 1}}}})");
    Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = true;
  }
  // A host whose networks behave as `settings` say, in place of the default one (before StartAds).
  void InstallHost(const std::string& settings) {
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    Vell::MediationManager::Reset();
    host::HostOptions options;
    options.ads = host::AdSandboxSettings::Parse(settings, "test settings");
    options.connectionLatencyMs = 0;
    _host = &host::SandboxHost::Install(options);
    Vell::PluginManager::InitializePlugins();
  }
  ~SandboxAdsTest() override {
    // Every show still running gets its answer before the bridge goes.
    Advance(5);
    Vell::MediationManager::Reset();
  }

  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) {
      _host->WaitIdle();
      world.Frame(kStep);
    }
  }
  // The "ad_format/ad_result" of every ad event so far.
  std::vector<std::string> AdEvents() {
    std::vector<std::string> out;
    for (const auto& e : sink.Events()) {
      if (e["event"] != "track_ad") continue;
      out.push_back(e["params"][1]["text"].get<std::string>() + "/" + e["params"][2]["text"].get<std::string>());
    }
    return out;
  }
  void StartAds(const std::string& config = kConfig) {
    admob.Initialize(config);
    Advance(1);
  }
  // The parameters of every event of that name, as "name=value" joined by spaces.
  std::vector<std::string> Events(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : sink.Events()) {
      if (e["event"] != name) continue;
      std::string line;
      for (const auto& p : e["params"]) {
        const std::string value = p.contains("text") ? p["text"].get<std::string>() : p.back().dump();
        line += (line.empty() ? "" : " ") + p["name"].get<std::string>() + "=" + value;
      }
      out.push_back(line);
    }
    return out;
  }
  host::AdStage& Stage() { return _host->Stage(); }
  host::SandboxHost& Host() { return *_host; }
  // The host's unit of that id, or null before the library has created it.
  const host::SandboxAdUnit* Unit(const std::string& adId) {
    for (const auto& unit : Stage().Banners()) {
      if (unit->adId == adId) return unit.get();
    }
    return nullptr;
  }
  // Whether the banner (or the rectangle) of kConfig is on screen.
  bool Visible(const std::string& adId) {
    const host::SandboxAdUnit* unit = Unit(adId);
    return unit && unit->visible;
  }

  GrimwickTest::AnalyticsSinkFile sink;
  testsupport::LogCapture log{true};
  Grimwick::Manager::ManagerAdmob admob;

 private:
  host::SandboxHost* _host = nullptr;
};

}  // namespace admobtest
