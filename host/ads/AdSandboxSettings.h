#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "host/ads/AdNetworkSettings.h"

namespace host {

// A settings file that is not what it should be: the message names the file and the field.
class AdSandboxSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sandbox ad networks' behaviour, from the JSON file of --ads-sandbox (the README lists the
// fields). Networks go by their configuration strings: "ad_mob", "facebook_ads", "iron_source",
// "unity_ads".
struct AdSandboxSettings {
  std::uint32_t seed = 1;  // of the fill, failure and event rolls, so a run can be repeated
  std::map<std::string, AdNetworkSettings> networks;

  const AdNetworkSettings& Network(const std::string& name) const;

  // `source` names the text in errors (the file's path).
  static AdSandboxSettings Parse(const std::string& text, const std::string& source);
  static AdSandboxSettings Load(const std::string& path);

  static constexpr const char* kNetworks[] = {"ad_mob", "facebook_ads", "iron_source", "unity_ads"};
};

}  // namespace host
