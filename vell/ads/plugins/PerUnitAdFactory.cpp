/*
 * Creates banner and full-screen units in the host on first request and hands back the same object
 * for each later request with that id. Both kinds share one map, so an id belongs to the kind that
 * claimed it first. A new unit is created in the host, wrapped by AdChain and only then stored, so
 * callers receive the wrapped form.
 */
#include "vell/ads/plugins/PerUnitAdFactory.h"

#include "engine/json/JsonRecord.h"
#include "vell/ads/MediationManager.h"
#include "vell/ads/banner/DefaultBannerAd.h"
#include "vell/ads/AdChain.h"
#include "vell/core/Utils.h"
#include "wire/BannerRecords.h"

namespace Vell::Internal {

PerUnitAdFactory::PerUnitAdFactory(std::string logName, std::shared_ptr<IMessageBridge> bridge,
                                   std::shared_ptr<ILogger> logger, std::string network)
    : _logName(std::move(logName)),
      _bridge(std::move(bridge)),
      _logger(std::move(logger)),
      _network(std::move(network)),
      _displayer(MediationManager::Instance().AdDisplayer()) {}

std::shared_ptr<IBannerAd> PerUnitAdFactory::CreateBannerAd(const std::string& adId, std::int32_t sizeValue,
                                                            const std::string& sizeName, const std::string& createTag,
                                                            const std::string& sizeTag, const std::string& prefix) {
  LogCreateBannerAd(adId, sizeName);
  // The cast gives null if the id is held by a full-screen ad. A hit ignores the size now asked
  // for: the banner keeps the size it was first created with.
  if (auto it = _ads.find(adId); it != _ads.end()) return std::dynamic_pointer_cast<IBannerAd>(it->second);
  wire::CreateBannerAdRequest request{adId, sizeValue};
  // A refusal stores nothing, so the next request for this id asks the host again.
  if (!Utils::ToBool(_bridge->Call(createTag, engine::ToJson(request)))) return nullptr;
  // The host is asked for the dimensions by the size's number as decimal text, so 2 is sent as
  // "2"; the size name serves the log alone.
  auto size = engine::FromJson<wire::GetBannerAdSizeResponse>(_bridge->Call(sizeTag, std::to_string(sizeValue)));
  auto banner = std::make_shared<DefaultBannerAd>(prefix, _bridge, _logger, _network, adId, size.width, size.height);
  auto guarded = AdChain::MakeBannerUnit(std::move(banner));
  _ads[adId] = guarded;
  return guarded;
}

void PerUnitAdFactory::LogCreateBannerAd(const std::string& adId, const std::string& sizeName) const {
  _logger->Debug(_logName + ": CreateBannerAd: id = " + adId + " size = " + sizeName);
}

std::shared_ptr<IFullScreenAd> PerUnitAdFactory::CreateFullScreenAd(const std::string& createTag,
                                                                    const std::string& adId, const std::string& prefix,
                                                                    DefaultFullScreenAd::ResultParser parser) {
  _logger->Debug(_logName + ": CreateFullScreenAd: id = " + adId);
  // On a hit the prefix and parser passed in are ignored, since the existing unit keeps its own.
  // An id held by a banner gives null.
  if (auto it = _ads.find(adId); it != _ads.end()) return std::dynamic_pointer_cast<IFullScreenAd>(it->second);
  if (!Utils::ToBool(_bridge->Call(createTag, adId))) return nullptr;
  auto ad =
      std::make_shared<DefaultFullScreenAd>(prefix, _bridge, _logger, _displayer, std::move(parser), _network, adId);
  auto guarded = AdChain::MakeFullScreenUnit(std::move(ad));
  _ads[adId] = guarded;
  return guarded;
}

}  // namespace Vell::Internal
