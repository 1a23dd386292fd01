#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vell/ads/fullscreen/ShowSession.h"
#include "vell/ads/model/AsyncHelper.h"
#include "vell/ads/model/BridgeHandlers.h"
#include "vell/ads/model/Capper.h"
#include "vell/ads/model/IAdUnitInfo.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/ads/model/MessageHelper.h"
#include "vell/core/ObserverManager.h"
#include "vell/core/Runtime/Services/ILogger.h"

namespace Vell::Internal {

// One network ad unit in the native host, driven through its per-unit tags. A load ends with the
// host's "_onLoaded_" or "_onFailedToLoad_", a show with "_onClosed_" or "_onFailedToShow_" of this
// unit while its show is the one on screen. A load that hears nothing for the load capper's interval
// ends as not filled, so one lost answer does not keep the unit from loading for good.
class DefaultFullScreenAd : public ObserverManager<AdObserver>, public virtual IFullScreenAd, public IAdUnitInfo {
 public:
  using ResultParser = std::function<AdResult(const std::string& message)>;

  // The load capper's interval, in seconds: at most one load request per unit in that time.
  static constexpr float kLoadInterval = 30;

  DefaultFullScreenAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                      std::shared_ptr<IAsyncHelper<AdResult>> displayer, ResultParser resultParser, std::string network,
                      std::string adId);

  bool IsLoaded() override;
  async::Task<bool> Load() override;
  async::Task<AdResult> Show() override;

  const std::string& UnitNetwork() const override { return _network; }
  const std::string& UnitId() const override { return _adId; }
  double NextLoadAllowedMs() const override { return _nextLoadMs; }

  void OnLoaded();
  void OnFailedToLoad(std::int32_t code, const std::string& message);
  void OnFailedToShow(std::int32_t code, const std::string& message);
  void OnClicked();
  void OnClosed(AdResult result);
  ~DefaultFullScreenAd() override;

 private:
  void LogLoading(const char* operation, const std::string* message = nullptr);
  void LogDisplaying(const char* operation, const std::string* message = nullptr);
  void LogState(const char* operation, const char* state, bool value, const std::string* message);
  void ArmLoadTimeout();

  std::string _prefix;
  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<ILogger> _logger;
  std::shared_ptr<IAsyncHelper<AdResult>> _displayer;
  ResultParser _resultParser;
  std::string _network;
  std::string _adId;
  MessageHelper _messageHelper;
  Capper _loadCapper{kLoadInterval};
  AsyncHelper<bool> _loader;
  double _nextLoadMs = 0;
  std::uint32_t _loadSerial = 0;
  ShowSession _show;
  std::shared_ptr<DefaultFullScreenAd*> _self = std::make_shared<DefaultFullScreenAd*>(this);
  std::string _line;
  BridgeHandlers _handlers;
};

}  // namespace Vell::Internal
