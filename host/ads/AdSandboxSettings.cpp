/*
 * Reads the sandbox networks' settings from JSON, refusing what it does not know. Load fetches the
 * text and passes it to Parse, which reads each network, and each network reads its defaults and
 * then its units. File, syntax and field errors all leave as AdSandboxSettingsError, and the
 * settings are returned only once everything has been read.
 */
#include "host/ads/AdSandboxSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonSyntax.h"

namespace host {

namespace {

using engine::JsonReader;

// 86,400,000 ms, the upper limit of every duration read here.
constexpr double kDayMs = 24.0 * 3600 * 1000;

// Given to JsonReader as its way to fail, so that field errors carry this module's own exception
// type.
void Raise(const std::string& message) { throw AdSandboxSettingsError(message); }

void Rate(const JsonReader& r, const char* key, double& out) { r.ReadInRange(key, out, 0, 1); }
void Milliseconds(const JsonReader& r, const char* key, double& out) { r.ReadInRange(key, out, 0, kDayMs); }

// Writes over the values `unit` already holds, which lets the same function read a network's
// defaults and a single unit.
void ReadUnit(const JsonReader& r, AdUnitSettings& unit) {
  r.ExpectObject();
  // A new field has to be added to this list as well as read below, or files using it are refused.
  r.RequireKnownFields({"fill_rate", "load_latency_ms", "load_error_code", "show_failure_rate", "watched",
                        "close_after_ms", "reward_after_ms", "duplicate_event_rate", "drop_event_rate"});
  Rate(r, "fill_rate", unit.fillRate);
  Milliseconds(r, "load_latency_ms", unit.loadLatencyMs);
  r.ReadWhole("load_error_code", unit.loadErrorCode);
  Rate(r, "show_failure_rate", unit.showFailureRate);
  r.Read("watched", unit.watched);
  Milliseconds(r, "close_after_ms", unit.closeAfterMs);
  Milliseconds(r, "reward_after_ms", unit.rewardAfterMs);
  Rate(r, "duplicate_event_rate", unit.duplicateEventRate);
  Rate(r, "drop_event_rate", unit.dropEventRate);
}

AdNetworkSettings ReadNetwork(const JsonReader& r) {
  AdNetworkSettings network;
  r.ExpectObject();
  r.RequireKnownFields({"offline", "initialize_result", "initialize_latency_ms", "defaults", "units"});
  r.Read("offline", network.offline);
  r.Read("initialize_result", network.initializeResult);
  Milliseconds(r, "initialize_latency_ms", network.initializeLatencyMs);
  // Must come before the units, which copy the result: with a default fill_rate of 0.5, a unit
  // naming only "watched" keeps 0.5.
  if (r.Has("defaults")) ReadUnit(r.Require("defaults"), network.defaults);
  if (r.Has("units")) {
    const JsonReader units = r.Require("units");
    units.ExpectObject();
    for (const auto& item : units.Raw().items()) {
      AdUnitSettings unit = network.defaults;  // a unit starts from the network's defaults
      ReadUnit(units.Member(item.key()), unit);
      network.units[item.key()] = unit;
    }
  }
  return network;
}

}  // namespace

const AdNetworkSettings& AdSandboxSettings::Network(const std::string& name) const {
  // Static because a reference to it is returned. A network the file leaves out is online and
  // starts up after 100 ms.
  static const AdNetworkSettings kDefault;
  auto it = networks.find(name);
  return it == networks.end() ? kDefault : it->second;
}

AdSandboxSettings AdSandboxSettings::Parse(const std::string& text, const std::string& source) {
  nlohmann::json root;
  try {
    root = engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    throw AdSandboxSettingsError(source + ": not valid JSON (" + e.what() + ")");
  }
  // The reader gets the address of the text, which therefore has to stay in place until reading
  // ends.
  const JsonReader r(root, source, &text, &Raise);
  r.ExpectObject();
  r.RequireKnownFields({"seed", "networks"});
  AdSandboxSettings settings;
  r.ReadWhole("seed", settings.seed);
  if (r.Has("networks")) {
    const JsonReader list = r.Require("networks");
    list.ExpectObject();
    for (const auto& item : list.Raw().items()) {
      const std::string& name = item.key();
      // Without this check a misspelled name would be stored unnoticed and the intended network
      // would run on its defaults.
      if (std::find_if(std::begin(kNetworks), std::end(kNetworks), [&](const char* n) { return name == n; }) ==
          std::end(kNetworks)) {
        // The names are written out apart from kNetworks, so a network added there needs adding to
        // this message too.
        list.Fail(JsonReader::Printable(name), "unknown network (known: ad_mob, facebook_ads, iron_source, unity_ads)");
      }
      settings.networks[name] = ReadNetwork(list.Member(name));
    }
  }
  return settings;
}

AdSandboxSettings AdSandboxSettings::Load(const std::string& path) {
  std::string text;
  try {
    text = engine::Files::ReadAll(path);
  } catch (const engine::FileError& e) {
    throw AdSandboxSettingsError(e.what());
  }
  return Parse(text, path);
}

}  // namespace host
