/*
 * Turns calls on one ad unit into bridge messages, and the host's answers back into task results.
 * Load goes through the capper to the loader, and the answer arrives later in OnLoaded or
 * OnFailedToLoad, or the timer gives up on it. Show goes through the show session, which decides
 * whether a later close or failure counts. The loader belongs to this unit, while the displayer is
 * handed in and may be shared.
 */
#include "vell/ads/fullscreen/DefaultFullScreenAd.h"

#include "async/Runtime.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "vell/ads/model/AdRelay.h"
#include "vell/core/Utils.h"
#include "wire/AdErrorResponse.h"

namespace Vell::Internal {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

DefaultFullScreenAd::DefaultFullScreenAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                         std::shared_ptr<ILogger> logger,
                                         std::shared_ptr<IAsyncHelper<AdResult>> displayer, ResultParser resultParser,
                                         std::string network, std::string adId)
    : _prefix(std::move(prefix)),
      _bridge(std::move(bridge)),
      _logger(std::move(logger)),
      _displayer(std::move(displayer)),
      _resultParser(std::move(resultParser)),
      _network(std::move(network)),
      _adId(std::move(adId)),
      _messageHelper(_prefix, _adId),
      _show(_displayer, *this),
      _handlers(_bridge) {
  _logger->Debug("DefaultFullScreenAd: constructor: prefix = " + _prefix + " id = " + _adId);
  // The handlers capture a bare this, so a registration must not outlive the ad. _handlers is
  // declared last in the class and is therefore the first member destroyed, while those the
  // callbacks use still exist.
  _handlers.Register(_messageHelper.OnLoaded(), [this](const std::string&) { OnLoaded(); });
  _handlers.Register(_messageHelper.OnFailedToLoad(), [this](const std::string& message) {
    auto error = engine::FromJson<wire::AdErrorResponse>(message);
    OnFailedToLoad(error.code, error.message);
  });
  _handlers.Register(_messageHelper.OnFailedToShow(), [this](const std::string& message) {
    auto error = engine::FromJson<wire::AdErrorResponse>(message);
    OnFailedToShow(error.code, error.message);
  });
  _handlers.Register(_messageHelper.OnClicked(), [this](const std::string&) { OnClicked(); });
  _handlers.Register(_messageHelper.OnClosed(),
                     [this](const std::string& message) { OnClosed(_resultParser(message)); });
}

// Empties the cell that pending load timers look through, so a timer that fires later finds null
// instead of a dead ad.
DefaultFullScreenAd::~DefaultFullScreenAd() { *_self = nullptr; }

bool DefaultFullScreenAd::IsLoaded() { return Utils::ToBool(_bridge->Call(_messageHelper.IsLoaded(), "")); }

async::Task<bool> DefaultFullScreenAd::Load() {
  LogLoading("Load");
  // A capped request ends as false at once: nothing is sent and no load event is raised.
  if (_loadCapper.IsCapped()) return async::FromResult(false);
  _loadCapper.Cap();
  // Kept for NextLoadAllowedMs; the capper alone decides whether a load may start. The interval is
  // in seconds and the clock in milliseconds, so 30 becomes 30000.
  _nextLoadMs = async::Runtime::Main().NowMs() + kLoadInterval * 1000.0;
  return _loader.Process(
      [this] {
        _bridge->Call(_messageHelper.Load(), "");
        ArmLoadTimeout();
      },
      nullptr);
}

void DefaultFullScreenAd::ArmLoadTimeout() {
  std::weak_ptr<DefaultFullScreenAd*> self = _self;
  // Each load takes a new serial. If load 1 is answered and load 2 has begun when the first timer
  // fires, the timer holds 1 against a current 2 and leaves the newer load alone.
  async::Runtime::Main().ScheduleAfter(kLoadInterval * 1000.0, [self, serial = ++_loadSerial] {
    auto held = self.lock();
    DefaultFullScreenAd* ad = held ? *held : nullptr;
    if (!ad || ad->_loadSerial != serial || !ad->_loader.IsProcessing()) return;
    engine::Log::Warning("vellkit: DefaultFullScreenAd: load of " + ad->_prefix + " id = " + ad->_adId +
                         " heard nothing: ended as not filled");
    // Ends the waiting task without raising a load-failed event, unlike OnFailedToLoad.
    ad->_loader.Resolve(false);
  });
}

async::Task<AdResult> DefaultFullScreenAd::Show() {
  LogDisplaying("Show");
  return _show.Begin([this] { _bridge->Call(_messageHelper.Show(), ""); });
}

void DefaultFullScreenAd::OnLoaded() {
  LogLoading("OnLoaded");
  // The success event needs a load still waiting, but the loaded event below is raised either way,
  // even for an answer that comes after the timeout.
  if (_loader.IsProcessing()) {
    _loader.Resolve(true);
    AdRelay::RaiseLoadSucceeded(*this, _network);
  }
  AdRelay::RaiseLoaded(*this);
}

void DefaultFullScreenAd::OnFailedToLoad(std::int32_t code, const std::string& message) {
  LogLoading("OnFailedToLoad", &message);
  // A failure with no load waiting, such as one arriving after the timeout, is logged and goes no
  // further.
  if (!_loader.IsProcessing()) return;
  _loader.Resolve(false);
  AdRelay::RaiseLoadFailed(*this, _network, code, message);
}

void DefaultFullScreenAd::OnFailedToShow(std::int32_t, const std::string& message) {
  LogDisplaying("OnFailedToShow", &message);
  _show.End(AdResult::Failed, "OnFailedToShow");
}

void DefaultFullScreenAd::OnClicked() {
  _logger->Debug("DefaultFullScreenAd: OnClicked: prefix = " + _prefix + " id = " + _adId);
  AdRelay::RaiseClicked(*this);
}

void DefaultFullScreenAd::OnClosed(AdResult result) {
  LogDisplaying("OnClosed");
  _show.End(result, "OnClosed");
}

void DefaultFullScreenAd::LogLoading(const char* operation, const std::string* message) {
  LogState(operation, " loading = ", _loader.IsProcessing(), message);
}

void DefaultFullScreenAd::LogDisplaying(const char* operation, const std::string* message) {
  // Reads the displayer, not this unit's session, so True can mean that another unit sharing it is
  // showing.
  LogState(operation, " displaying = ", _displayer->IsProcessing(), message);
}

void DefaultFullScreenAd::LogState(const char* operation, const char* state, bool value, const std::string* message) {
  // Built in one buffer kept by the unit: these lines come with every load and show.
  _line.assign("DefaultFullScreenAd: ").append(operation).append(": prefix = ").append(_prefix);
  _line.append(" id = ").append(_adId).append(state).append(TrueFalse(value));
  if (message) _line.append(" message = ").append(*message);
  _logger->Debug(_line);
}

}  // namespace Vell::Internal
