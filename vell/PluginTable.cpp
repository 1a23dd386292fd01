// The library's composition root: the one file that sees every network plugin.
#include "vell/core/PluginTable.h"

#include "vell/ads/plugins/AdColony/AdColony.h"
#include "vell/ads/plugins/AdMob/AdMob.h"
#include "vell/ads/plugins/FacebookAds/FacebookAds.h"
#include "vell/ads/plugins/IronSource/IronSource.h"
#include "vell/ads/plugins/UnityAds/UnityAds.h"
#include "vell/core/Adjust/Adjust.h"
#include "vell/core/PluginManager.h"

namespace Vell::Internal {

namespace {
// Gives one factory per concrete plugin type. Plugin must derive from IPlugin and have a
// constructor taking the bridge and the logger, or this does not compile.
template <class Plugin>
PluginManager::Factory Make() {
  // The lambda captures nothing, so it can be stored and called at any later time. Its arguments
  // are moved on into the new plugin.
  return [](std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger) -> std::shared_ptr<IPlugin> {
    return std::make_shared<Plugin>(std::move(bridge), std::move(logger));
  };
}
}  // namespace

// Registers factories only; no plugin is built here. Each line ties an interface to a name and to
// the class that implements it, so a new network needs its own line and include.
void FillPluginTable() {
  PluginManager::SetPluginInfo<IAdColony>("AdColony", Make<AdColony>());
  PluginManager::SetPluginInfo<IAdjust>("Adjust", Make<Adjust>());
  PluginManager::SetPluginInfo<IAdMob>("AdMob", Make<AdMob>());
  PluginManager::SetPluginInfo<IFacebookAds>("FacebookAds", Make<FacebookAds>());
  PluginManager::SetPluginInfo<IIronSource>("IronSource", Make<IronSource>());
  PluginManager::SetPluginInfo<IUnityAds>("UnityAds", Make<UnityAds>());
}

}  // namespace Vell::Internal
