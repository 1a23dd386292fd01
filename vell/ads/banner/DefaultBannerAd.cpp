/*
 * Drives one banner unit through bridge messages: Load sends the request, and the handlers
 * registered in the constructor turn the host's answers into the load's result and into observer
 * events. The state of _loader lets them tell an answer to Load from a refresh the host made by
 * itself.
 */
#include "vell/ads/banner/DefaultBannerAd.h"

#include "async/Runtime.h"
#include "engine/json/JsonRecord.h"
#include "vell/ads/model/AdRelay.h"
#include "wire/AdErrorResponse.h"

namespace Vell::Internal {

DefaultBannerAd::DefaultBannerAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                 std::shared_ptr<ILogger> logger, std::string network, std::string adId,
                                 std::int32_t width, std::int32_t height)
    : _prefix(std::move(prefix)),
      _bridge(std::move(bridge)),
      _logger(std::move(logger)),
      _network(std::move(network)),
      _adId(std::move(adId)),
      _messageHelper(_prefix, _adId),
      _helper(_bridge, _messageHelper, width, height),
      _handlers(_bridge) {
  _logger->Debug("DefaultBannerAd: constructor: prefix = " + _prefix + " id = " + _adId);
  _handlers.Register(_messageHelper.OnLoaded(), [this](const std::string&) { OnLoaded(); });
  _handlers.Register(_messageHelper.OnFailedToLoad(), [this](const std::string& message) {
    auto error = engine::FromJson<wire::AdErrorResponse>(message);
    OnFailedToLoad(error.code, error.message);
  });
  _handlers.Register(_messageHelper.OnClicked(), [this](const std::string&) { OnClicked(); });
}

async::Task<bool> DefaultBannerAd::Load() {
  LogLoading("Load");
  // The cap is checked before the loader, so a capped call ends as false at once and sends nothing
  // to the host.
  if (_loadCapper.IsCapped()) return async::FromResult(false);
  _loadCapper.Cap();
  // The interval is in seconds and the clock in milliseconds: a load started at 2000 gives 7000.
  _nextLoadMs = async::Runtime::Main().NowMs() + kLoadInterval * 1000.0;
  return _loader.Process([this] { _helper.Load(); }, nullptr);
}

void DefaultBannerAd::OnLoaded() {
  // Logged before the loader is resolved, so the line shows whether a load was pending when the
  // message came.
  LogLoading("OnLoaded");
  // Without a pending load this is a host refresh: observers get the loaded event but no load
  // result.
  if (_loader.IsProcessing()) {
    _loader.Resolve(true);
    AdRelay::RaiseLoadSucceeded(*this, _network);
  }
  AdRelay::RaiseLoaded(*this);
}

void DefaultBannerAd::OnFailedToLoad(std::int32_t code, const std::string& message) {
  LogLoading("OnFailedToLoad", &message);
  // A failure that answers no pending load is only logged; observers hear nothing of it.
  if (!_loader.IsProcessing()) return;
  _loader.Resolve(false);
  AdRelay::RaiseLoadFailed(*this, _network, code, message);
}

void DefaultBannerAd::OnClicked() {
  _logger->Debug("DefaultBannerAd: OnClicked: prefix = " + _prefix + " id = " + _adId);
  AdRelay::RaiseClicked(*this);
}

void DefaultBannerAd::LogLoading(const char* operation, const std::string* message) {
  std::string line = std::string("DefaultBannerAd: ") + operation + ": prefix = " + _prefix + " id = " + _adId +
                     " loading = " + (_loader.IsProcessing() ? "True" : "False");
  if (message) line += " message = " + *message;
  _logger->Debug(line);
}

}  // namespace Vell::Internal
