// The --ads-sandbox file: any bytes either read as settings whose every value lies in its range, or fail
// with the reader's own error naming the file. Nothing else may escape, crash or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/ads/AdSandboxSettings.h"

namespace {

constexpr const char* kSource = "fuzz.json";

// Aborts rather than returns, so the fuzzer records the input as a crash.
void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "accepted a value out of its range: %s\n", what);
  std::abort();
}

bool IsRate(double value) { return std::isfinite(value) && value >= 0 && value <= 1; }
// The ceiling is one day, 86,400,000 ms, itself allowed; NaN and infinity fail.
bool IsMilliseconds(double value) { return std::isfinite(value) && value >= 0 && value <= 24.0 * 3600 * 1000; }

void CheckUnit(const host::AdUnitSettings& unit) {
  Require(IsRate(unit.fillRate), "fill_rate");
  Require(IsRate(unit.showFailureRate), "show_failure_rate");
  Require(IsRate(unit.duplicateEventRate), "duplicate_event_rate");
  Require(IsRate(unit.dropEventRate), "drop_event_rate");
  Require(IsMilliseconds(unit.loadLatencyMs), "load_latency_ms");
  Require(IsMilliseconds(unit.closeAfterMs), "close_after_ms");
  Require(IsMilliseconds(unit.rewardAfterMs), "reward_after_ms");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The explicit length keeps zero bytes that lie inside the input.
  const std::string text(reinterpret_cast<const char*>(data), size);
  host::AdSandboxSettings settings;
  try {
    // Only the reader's own error type is caught below; another exception would leave this
    // function and end the run as a crash.
    settings = host::AdSandboxSettings::Parse(text, kSource);
  } catch (const host::AdSandboxSettingsError& e) {
    // With position 0, rfind can match only at the start, so the message must begin with
    // "fuzz.json: ".
    Require(std::string(e.what()).rfind(std::string(kSource) + ": ", 0) == 0, "an error that does not name the file");
    return 0;
  }
  for (const auto& [name, network] : settings.networks) {
    Require(IsMilliseconds(network.initializeLatencyMs), "initialize_latency_ms");
    // Checked apart from the units, since a network that lists none would leave the loop below
    // nothing to check.
    CheckUnit(network.defaults);
    for (const auto& [id, unit] : network.units) CheckUnit(unit);
  }
  return 0;
}
