#include "host/ads/AdSandboxSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "engine/json/JsonSyntax.h"

namespace host {

namespace {

using Json = nlohmann::json;

// Reads one object of the file, field by field, with the path of each field for its errors.
class Reader {
 public:
  Reader(const Json& object, std::string path, const std::string& source)
      : _object(object), _path(std::move(path)), _source(source) {
    if (!_object.is_object()) Fail(_path.empty() ? "the top" : _path, "expected an object");
  }

  void Keys(std::initializer_list<const char*> known) const {
    // Plain references, not structured bindings: clang before 16 cannot capture those in a lambda.
    for (const auto& item : _object.items()) {
      const std::string& key = item.key();
      if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end()) {
        Fail(Field(key), "unknown field");
      }
    }
  }

  void Rate(const char* key, double& out) const { Number(key, out, 0, 1); }
  void Milliseconds(const char* key, double& out) const { Number(key, out, 0, 24.0 * 3600 * 1000); }

  void Number(const char* key, double& out, double low, double high) const {
    const Json* value = Find(key);
    if (!value) return;
    if (!value->is_number()) Fail(Field(key), "expected a number");
    double number = value->get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
      Fail(Field(key), "must be between " + Text(low) + " and " + Text(high));
    }
    out = number;
  }

  template <class Int>
  void Integer(const char* key, Int& out) const {
    const Json* value = Find(key);
    if (!value) return;
    if (!value->is_number_integer()) Fail(Field(key), "expected a whole number");
    if (value->is_number_unsigned()) {
      auto number = value->get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) Fail(Field(key), "out of range");
      out = static_cast<Int>(number);
      return;
    }
    auto number = value->get<std::int64_t>();
    if (number < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        number > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
      Fail(Field(key), "out of range");
    }
    out = static_cast<Int>(number);
  }

  void Bool(const char* key, bool& out) const {
    const Json* value = Find(key);
    if (!value) return;
    if (!value->is_boolean()) Fail(Field(key), "expected true or false");
    out = value->get<bool>();
  }

  const Json* Find(const char* key) const {
    auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
  }
  std::string Field(const std::string& key) const {
    const std::string name = Printable(key);
    return _path.empty() ? name : _path + "." + name;
  }
  const std::string& Source() const { return _source; }

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw AdSandboxSettingsError(_source + ": " + field + ": " + problem);
  }

 private:
  // A key as the error names it: plain when it reads plainly, otherwise quoted and escaped (line breaks,
  // control bytes, dots that would read as a path) and cut short, so the error stays one clear line.
  static std::string Printable(const std::string& key) {
    constexpr std::size_t kLongest = 64;
    const bool plain = !key.empty() && key.size() <= kLongest && std::all_of(key.begin(), key.end(), [](char c) {
      return c > ' ' && c < 0x7f && c != '"' && c != '.';
    });
    if (plain) return key;
    std::string quoted = Json(key.size() > kLongest ? key.substr(0, kLongest) : key)
                             .dump(-1, ' ', false, Json::error_handler_t::replace);
    if (key.size() > kLongest) quoted.insert(quoted.size() - 1, "...");
    return quoted;
  }

  static std::string Text(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  const Json& _object;
  std::string _path;
  const std::string& _source;
};

void ReadUnit(const Reader& r, AdUnitSettings& unit) {
  r.Keys({"fill_rate", "load_latency_ms", "load_error_code", "show_failure_rate", "watched", "close_after_ms",
          "reward_after_ms", "duplicate_event_rate", "drop_event_rate"});
  r.Rate("fill_rate", unit.fillRate);
  r.Milliseconds("load_latency_ms", unit.loadLatencyMs);
  r.Integer("load_error_code", unit.loadErrorCode);
  r.Rate("show_failure_rate", unit.showFailureRate);
  r.Bool("watched", unit.watched);
  r.Milliseconds("close_after_ms", unit.closeAfterMs);
  r.Milliseconds("reward_after_ms", unit.rewardAfterMs);
  r.Rate("duplicate_event_rate", unit.duplicateEventRate);
  r.Rate("drop_event_rate", unit.dropEventRate);
}

AdNetworkSettings ReadNetwork(const Reader& r) {
  AdNetworkSettings network;
  r.Keys({"offline", "initialize_result", "initialize_latency_ms", "defaults", "units"});
  r.Bool("offline", network.offline);
  r.Bool("initialize_result", network.initializeResult);
  r.Milliseconds("initialize_latency_ms", network.initializeLatencyMs);
  if (const Json* defaults = r.Find("defaults"))
    ReadUnit(Reader(*defaults, r.Field("defaults"), r.Source()), network.defaults);
  if (const Json* units = r.Find("units")) {
    Reader list(*units, r.Field("units"), r.Source());
    for (const auto& [id, value] : units->items()) {
      AdUnitSettings unit = network.defaults;  // a unit starts from the network's defaults
      ReadUnit(Reader(value, list.Field(id), r.Source()), unit);
      network.units[id] = unit;
    }
  }
  return network;
}

}  // namespace

const AdNetworkSettings& AdSandboxSettings::Network(const std::string& name) const {
  static const AdNetworkSettings kDefault;
  auto it = networks.find(name);
  return it == networks.end() ? kDefault : it->second;
}

AdSandboxSettings AdSandboxSettings::Parse(const std::string& text, const std::string& source) {
  Json root;
  try {
    root = engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    throw AdSandboxSettingsError(source + ": not valid JSON (" + e.what() + ")");
  }
  Reader r(root, "", source);
  r.Keys({"seed", "networks"});
  AdSandboxSettings settings;
  r.Integer("seed", settings.seed);
  if (const Json* networks = r.Find("networks")) {
    Reader list(*networks, "networks", source);
    for (const auto& item : networks->items()) {
      const std::string& name = item.key();
      const Json& value = item.value();
      if (std::find_if(std::begin(kNetworks), std::end(kNetworks), [&](const char* n) { return name == n; }) ==
          std::end(kNetworks)) {
        list.Fail(list.Field(name), "unknown network (known: ad_mob, facebook_ads, iron_source, unity_ads)");
      }
      settings.networks[name] = ReadNetwork(Reader(value, list.Field(name), source));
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
