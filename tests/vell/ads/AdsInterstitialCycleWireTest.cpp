/*
 * Pins the exact messages that pass between the library and the sandbox host while an interstitial
 * ad is loaded and shown repeatedly. The host writes them to a trace file; the test runs one cycle
 * to warm up, notes the trace's length, runs two more and compares the lines added since with a
 * fixed list. The host is drained before each frame, as the order of the lines is part of what is
 * compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/SandboxHost.h"
#include "host/ads/AdSandboxSettings.h"
#include "tests/support/ScratchPath.h"
#include "tests/vell/VellFixture.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/MediationManager.h"

namespace vell_test {
namespace {

// What crosses the bridge in warm interstitial load-and-show cycles through the whole ads stack, byte
// for byte. The cycle's buffers, pools and borrowed strings must change how the bytes are carried,
// never the bytes themselves, nor their order or the thread that sends them.
class AdsInterstitialCycleWireTest : public VellFixture {
 protected:
  // Does not call the base SetUp, which would first start a host with default options.
  void SetUp() override {
    engine::Log::SetConsoleEcho(false);
    Vell::MediationManager::Reset();
    _path = testsupport::ScratchPath("vell-cycle-trace", ".txt");
    host::HostOptions options;
    options.tracePath = _path.string();
    options.connectionLatencyMs = 0;
    options.steppedWorker = true;  // the worker's lines fall in the same places among the main thread's
    options.ads = host::AdSandboxSettings::Parse(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0,
        "defaults": {"load_latency_ms": 0, "close_after_ms": 0}}}})",
                                                 "test settings");
    Start(options);
  }
  // The manager goes first, while the host and library it uses are still up; the trace file goes
  // last, after the host has been uninstalled.
  void TearDown() override {
    manager.reset();
    VellFixture::TearDown();
    Vell::MediationManager::Reset();
    std::filesystem::remove(_path);
  }

  template <class T>
  void Pump(const async::Task<T>& task) {
    // Frames of zero length let tasks go on without moving the world's time, so pumping adds
    // nothing to the 31 seconds a cycle steps. ASSERT returns only from Pump, not from the test
    // that called it.
    for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) {
      Host().WaitIdle();
      world.Frame(0);
    }
    ASSERT_TRUE(task.IsCompleted());
  }

  // The trace from line `from` on, without the sequence numbers.
  std::vector<std::string> TraceFrom(std::size_t from) const {
    std::ifstream in(_path);
    std::vector<std::string> lines;
    // Cuts through the first space, so "12 thread=main" becomes "thread=main"; a line with no
    // space stays whole, as npos + 1 wraps to 0.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
  }

  std::unique_ptr<Vell::DefaultAdsManager> manager;
  std::filesystem::path _path;
};

TEST_F(AdsInterstitialCycleWireTest, WarmCyclesSendAndReceiveExactlyTheseMessages) {
  manager = std::make_unique<Vell::DefaultAdsManager>(R"({"networks": [{"network": "ad_mob"}],
      "ads": [{"format": "interstitial", "instance": {"network": "ad_mob", "id": "inter"}}]})");
  Pump(manager->Initialize());
  auto ad = manager->InterstitialAd();
  auto cycle = [&] {
    Host().WaitIdle();
    world.Frame(31);  // past the unit's load throttle and the display capper
    auto load = ad->Load();
    Pump(load);
    auto show = ad->Show();
    Pump(show);
    EXPECT_EQ(show.Result(), Vell::AdResult::Completed);
  };
  cycle();
  // Start-up and the first cycle lie before this mark and are left out of the comparison.
  const std::size_t warm = TraceFrom(0).size();
  cycle();
  cycle();
  // Six lines for each of the two cycles, alike but for the callback number, which goes from 2 to
  // 3. The load sent after a close is answered in the next cycle, which is why each begins with
  // onLoaded, ends with load and has no load message before its show.
  const std::vector<std::string> expected = {
      R"(thread=host-worker dir=host->lib tag="AdMobInterstitialAd_onLoaded_inter" message="" reply="")",
      R"(thread=main dir=lib->host tag="Platform_testConnection" message="{\"callback_tag\":\"Platform_testConnection2\",\"message\":\"{\\\"host_name\\\":\\\"www.google.com\\\",\\\"time_out\\\":0.2}\"}" reply="")",
      R"(thread=host-worker dir=host->lib tag="Platform_testConnection2" message="true" reply="")",
      R"(thread=main dir=lib->host tag="AdMobInterstitialAd_show_inter" message="" reply="")",
      R"(thread=host-worker dir=host->lib tag="AdMobInterstitialAd_onClosed_inter" message="" reply="")",
      R"(thread=main dir=lib->host tag="AdMobInterstitialAd_load_inter" message="" reply="")",
      R"(thread=host-worker dir=host->lib tag="AdMobInterstitialAd_onLoaded_inter" message="" reply="")",
      R"(thread=main dir=lib->host tag="Platform_testConnection" message="{\"callback_tag\":\"Platform_testConnection3\",\"message\":\"{\\\"host_name\\\":\\\"www.google.com\\\",\\\"time_out\\\":0.2}\"}" reply="")",
      R"(thread=host-worker dir=host->lib tag="Platform_testConnection3" message="true" reply="")",
      R"(thread=main dir=lib->host tag="AdMobInterstitialAd_show_inter" message="" reply="")",
      R"(thread=host-worker dir=host->lib tag="AdMobInterstitialAd_onClosed_inter" message="" reply="")",
      R"(thread=main dir=lib->host tag="AdMobInterstitialAd_load_inter" message="" reply="")",
  };
  EXPECT_EQ(TraceFrom(warm), expected);
}

}  // namespace
}  // namespace vell_test
