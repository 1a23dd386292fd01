/*
 * Parses the configuration text into network and ad entries and joins them in one AdsConfig. Both
 * lists are optional. Errors are thrown, so the caller gets either a complete configuration or
 * none.
 */
#include "vell/ads/config/AdsConfig.h"

#include "vell/ads/config/AdConfig.h"
#include "vell/ads/config/ConfigNode.h"
#include "vell/ads/config/NetworkConfig.h"
#include "vell/core/FormatException.h"

namespace Vell::Internal {

namespace {

// "options"."network_time_out": whole seconds, 0 (no time-out) or more.
double ReadNetworkTimeOut(const ConfigNode& root) {
  auto options = root.Find("options");
  // Missing options and a missing key both give the default, while a written 0 is kept as 0.
  if (!options) return NetworkConfigManager::kDefaultStartTimeOutSeconds;
  options->RequireObject();
  auto timeOut = options->Find("network_time_out");
  if (!timeOut) return NetworkConfigManager::kDefaultStartTimeOutSeconds;
  const std::int32_t seconds = timeOut->AsInt32();
  if (seconds < 0) throw FormatException("ads configuration: options.network_time_out: must be 0 or more");
  return seconds;
}

}  // namespace

std::unique_ptr<AdsConfig> AdsConfig::Parse(const std::string& text) {
  nlohmann::json root = ConfigNode::ParseRoot(text);
  ConfigNode node(root, "", &text);
  std::vector<std::unique_ptr<INetworkConfig>> networks;
  if (auto list = node.Find("networks")) {
    list->RequireArray();
    for (std::size_t i = 0; i < list->Size(); ++i) networks.push_back(NetworkConfig::Parse(list->At(i)));
  }
  std::vector<std::unique_ptr<IAdConfig>> ads;
  if (auto list = node.Find("ads")) {
    list->RequireArray();
    for (std::size_t i = 0; i < list->Size(); ++i) ads.push_back(AdConfig::Parse(list->At(i)));
  }
  // Uses plain new because the constructor is private and out of reach for make_unique.
  auto config = std::unique_ptr<AdsConfig>(new AdsConfig());
  if (auto options = node.Find("options")) {
    options->RequireObject();
    if (auto watchdog = options->Find("show_watchdog")) {
      config->_showWatchdogSeconds = watchdog->AsInt32();
      // Throwing here is enough to discard the value just stored, as config is destroyed with it.
      if (config->_showWatchdogSeconds < 0)
        throw FormatException("ads configuration: options.show_watchdog: must be 0 or more");
    }
  }
  config->_networkManager = std::make_unique<NetworkConfigManager>(std::move(networks));
  // The ad manager keeps a pointer to the network manager, so that one must exist first and live
  // as long. Both belong to the same AdsConfig, which declares the network manager first and so
  // destroys it last.
  config->_adManager = std::make_unique<AdConfigManager>(*config->_networkManager, std::move(ads));
  config->_networkManager->SetStartTimeOut(ReadNetworkTimeOut(node));
  return config;
}

}  // namespace Vell::Internal
