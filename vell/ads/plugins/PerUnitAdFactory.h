#pragma once

#include <map>
#include <memory>
#include <string>

#include "vell/ads/fullscreen/DefaultFullScreenAd.h"
#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/Runtime/Services/ILogger.h"

namespace Vell::Internal {

// The plugins whose ad units are created in the host one by one and then driven through their own
// tags (AdMob, Facebook Audience Network): one object per ad id, kept for the life of the process.
class PerUnitAdFactory {
 public:
  PerUnitAdFactory(std::string logName, std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                   std::string network);

  // None when the id already names an ad of another kind or the host refuses the banner.
  std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, std::int32_t sizeValue,
                                            const std::string& sizeName, const std::string& createTag,
                                            const std::string& sizeTag, const std::string& prefix);
  std::shared_ptr<IFullScreenAd> CreateFullScreenAd(const std::string& createTag, const std::string& adId,
                                                    const std::string& prefix,
                                                    DefaultFullScreenAd::ResultParser parser);

  void LogCreateBannerAd(const std::string& adId, const std::string& sizeName) const;

  const std::shared_ptr<IMessageBridge>& Bridge() const { return _bridge; }
  const std::shared_ptr<ILogger>& Logger() const { return _logger; }
  const std::string& Network() const { return _network; }

 private:
  std::string _logName;
  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<ILogger> _logger;
  std::string _network;
  std::map<std::string, std::shared_ptr<IAd>> _ads;
  std::shared_ptr<IAsyncHelper<AdResult>> _displayer;
};

}  // namespace Vell::Internal
