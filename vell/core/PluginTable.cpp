#include "vell/core/PluginTable.h"

#include "vell/ads/plugins/AdMob/AdMob.h"
#include "vell/core/Adjust/Adjust.h"
#include "vell/core/PluginManager.h"

namespace Vell::Internal {

void FillPluginTable() {
  // Order of the rows: AdColony, Adjust, AdMob, FacebookAds, IronSource, UnityAds. The ad networks'
  // rows come with their plugins; until then asking for one fails with the missing-key error.
  PluginManager::SetPluginInfo<IAdjust>(
      "Adjust",
      [](std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger) -> std::shared_ptr<IPlugin> {
        return std::make_shared<Adjust>(std::move(bridge), std::move(logger));
      });
  PluginManager::SetPluginInfo<IAdMob>(
      "AdMob", [](std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger) -> std::shared_ptr<IPlugin> {
        return std::make_shared<AdMob>(std::move(bridge), std::move(logger));
      });
}

}  // namespace Vell::Internal
