/*
 * Ties a unit's show to the displayer it shares with others. Begin marks the session as on screen
 * and arms a timer; End, called by the unit or by that timer, clears the mark before resolving, so
 * a second ending is dropped.
 */
#include "vell/ads/fullscreen/ShowSession.h"

#include <string>

#include "async/Runtime.h"
#include "engine/core/Log.h"
#include "vell/ads/MediationManager.h"

namespace Vell::Internal {

ShowSession::ShowSession(std::shared_ptr<IAsyncHelper<AdResult>> displayer, const IAdUnitInfo& unit)
    : _displayer(std::move(displayer)), _unit(unit) {}

ShowSession::~ShowSession() {
  *_self = nullptr;
  // Without the on-screen check, destroying an idle unit would end another unit's show.
  if (_onScreen && _displayer->IsProcessing()) _displayer->Resolve(AdResult::Failed);
}

async::Task<AdResult> ShowSession::Begin(const IAsyncHelper<AdResult>::Processor& send) {
  return _displayer->Process(
      [this, &send] {
        // Set before sending, since an ending that arrives during the send would otherwise be
        // ignored.
        _onScreen = true;
        ++_serial;
        try {
          send();
        } catch (...) {
          _onScreen = false;
          throw;
        }
        ArmWatchdog();
      },
      [this](const AdResult&) { _onScreen = false; });
}

void ShowSession::End(AdResult result, const char* event) {
  if (!_onScreen) {
    engine::Log::Info(std::string("vellkit: ") + event + " of [" + _unit.UnitNetwork() + "] " + _unit.UnitId() +
                      " ignored: not the ad on screen");
    return;
  }
  _onScreen = false;
  // Failed shows, including those ended by the watchdog, count no impression.
  if (result == AdResult::Completed || result == AdResult::Canceled) {
    MediationManager::Instance().NoteImpression(_unit.UnitNetwork(), _unit.UnitId());
  }
  if (_displayer->IsProcessing()) _displayer->Resolve(result);
}

void ShowSession::ArmWatchdog() {
  const double boundMs = MediationManager::Instance().ShowWatchdogMs();
  // A bound of zero or less turns the watchdog off.
  if (boundMs <= 0) return;
  std::weak_ptr<ShowSession*> self = _self;
  async::Runtime::Main().ScheduleAfter(boundMs, [self, serial = _serial, boundMs] {
    auto held = self.lock();
    ShowSession* session = held ? *held : nullptr;
    // A timer from show 1 that fires during show 2 holds serial 1 against 2 and does nothing.
    if (session && session->_onScreen && session->_serial == serial) session->Expire(boundMs);
  });
}

void ShowSession::Expire(double boundMs) {
  engine::Log::Warning("vellkit: show watchdog: [" + _unit.UnitNetwork() + "] " + _unit.UnitId() + " heard no end in " +
                       std::to_string(static_cast<long long>(boundMs / 1000)) + " s: ended as failed");
  End(AdResult::Failed, "watchdog");
}

}  // namespace Vell::Internal
