#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/SandboxHost.h"
#include "host/ads/AdSandboxSettings.h"
#include "host/ads/SandboxAdNetwork.h"
#include "tests/vell/VellFixture.h"
#include "vell/ads/MediationManager.h"
#include "vell/ads/model/AnalyticsUtils.h"
#include "vell/core/Runtime/Services/IAnalyticsManager.h"

namespace vell_test {

// Keeps every analytics event as "name format result" lines.
class RecordingAnalytics : public Vell::IAnalyticsManager {
 public:
  void LogEvent(const Vell::IAnalyticsEvent& analyticsEvent) override {
    std::string line = analyticsEvent.EventName();
    for (const auto& [key, value] : analyticsEvent.Parameters()) line += " " + key + "=" + std::get<std::string>(value);
    events.push_back(line);
  }
  std::vector<std::string> events;
};

// A started library over a sandbox host whose ad networks answer from settings given as JSON text
// (default: every unit fills at once and closes, watched, at once).
class AdsFixture : public VellFixture {
 protected:
  static constexpr const char* kInstant = R"({"networks": {
      "ad_mob": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}},
      "facebook_ads": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}},
      "iron_source": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}},
      "unity_ads": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}}}})";

  void SetUp() override {
    VellFixture::SetUp();
    Restart(kInstant);
  }
  void TearDown() override {
    // Two minutes of the run's clock: every load and show still under way gets its answer, so no
    // coroutine is left waiting on a bridge that is about to go.
    for (int i = 0; i < 240; ++i) Step(0.5);
    VellFixture::TearDown();
    Vell::MediationManager::Reset();
  }

  void Restart(const std::string& settings, bool online = true, bool interactive = false) {
    Vell::MediationManager::Reset();
    host::HostOptions options;
    options.ads = host::AdSandboxSettings::Parse(settings, "test settings");
    options.online = online;
    options.connectionLatencyMs = 0;
    options.interactiveAds = interactive;
    Start(options);
  }

  host::SandboxAdNetwork& Network(const std::string& name) { return *Host().AdNetwork(name); }
  std::shared_ptr<host::SandboxAdUnit> Unit(const std::string& network, const std::string& id) {
    return Network(network).FindUnit(id);
  }

  // One frame, after the host has sent everything due: the host answers on the run's clock, so a
  // run of steps is as reproducible as a headless game.
  void Step(double frame = 1.0 / 60.0) {
    Host().WaitIdle();
    world.Frame(frame);
  }
  // Frames of the given length until the clock has moved on by `seconds`.
  void Advance(double seconds, double frame = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
  }

  template <class T>
  T Await(const async::Task<T>& task, int frames = 600) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Step();
    EXPECT_TRUE(task.IsCompleted()) << "the task never completed";
    return task.IsCompleted() ? task.Result() : T{};
  }

  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

}  // namespace vell_test
