/*
 * Presents one host banner unit as an IBannerAd. Visibility and geometry go straight to the
 * helper, while loads pass a capper and a loader that tracks the pending one. Host messages return
 * through _handlers to the On methods, which finish that load and raise the observer events.
 */
#pragma once

#include <memory>
#include <string>

#include "vell/ads/banner/BannerAdHelper.h"
#include "vell/ads/model/AsyncHelper.h"
#include "vell/ads/model/BridgeHandlers.h"
#include "vell/ads/model/Capper.h"
#include "vell/ads/model/IAdUnitInfo.h"
#include "vell/ads/model/IBannerAd.h"
#include "vell/core/ObserverManager.h"
#include "vell/core/Runtime/Services/ILogger.h"

namespace Vell::Internal {

// One network banner unit in the native host. It loads once (the host refreshes it afterwards) and is
// placed through its helper.
class DefaultBannerAd : public ObserverManager<AdObserver>, public virtual IBannerAd, public IAdUnitInfo {
 public:
  // The load capper's interval, in seconds.
  static constexpr float kLoadInterval = 5;

  DefaultBannerAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                  std::string network, std::string adId, std::int32_t width, std::int32_t height);

  // Asks the host over the bridge at each call; no loaded flag is kept here.
  bool IsLoaded() override { return _helper.IsLoaded(); }
  async::Task<bool> Load() override;
  void SetIsVisible(bool visible) override { _helper.SetIsVisible(visible); }
  void SetAnchor(Vector2 anchor) override { _helper.SetAnchor(anchor); }
  void SetPosition(Vector2 position) override { _helper.SetPosition(position); }
  void SetSize(Vector2 size) override { _helper.SetSize(size); }

  const std::string& UnitNetwork() const override { return _network; }
  const std::string& UnitId() const override { return _adId; }
  // On the clock of the main async runtime, in milliseconds; 0 until a first load has passed the
  // capper.
  double NextLoadAllowedMs() const override { return _nextLoadMs; }

  void OnLoaded();
  void OnFailedToLoad(std::int32_t code, const std::string& message);
  void OnClicked();

  const BannerAdHelper& Helper() const { return _helper; }

 private:
  void LogLoading(const char* operation, const std::string* message = nullptr);

  std::string _prefix;
  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<ILogger> _logger;
  std::string _network;
  std::string _adId;
  // Declared after _prefix and _adId because the constructor builds it from those members, the
  // arguments having been moved from by then. _helper in turn needs this one and _bridge.
  MessageHelper _messageHelper;
  BannerAdHelper _helper;
  Capper _loadCapper{kLoadInterval};
  AsyncHelper<bool> _loader;
  double _nextLoadMs = 0;
  // Declared last, so it is destroyed first, while the members its callbacks reach through `this`
  // still exist.
  BridgeHandlers _handlers;
};

}  // namespace Vell::Internal
