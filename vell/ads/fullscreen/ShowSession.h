#pragma once

#include <cstdint>
#include <memory>

#include "async/Task.h"
#include "vell/ads/model/AdResult.h"
#include "vell/ads/model/IAdUnitInfo.h"
#include "vell/ads/model/IAsyncHelper.h"

namespace Vell::Internal {

// One network unit's hold on the display slot that every network shares. The host's events carry no
// show number, so the unit that sent "show" is the only one whose ending events may end the show on
// screen: a late close or failure of a unit that no longer holds the slot (a waterfall moved on, a
// duplicate after the end) is logged and dropped. A show that hears no ending event within the
// watchdog's bound (MediationManager) ends as failed, so a lost event cannot hold the slot for good.
// Main thread only.
class ShowSession {
 public:
  // `unit` names the owner in the log and must outlive the session (it is usually its owner).
  ShowSession(std::shared_ptr<IAsyncHelper<AdResult>> displayer, const IAdUnitInfo& unit);
  // A show still on screen ends as failed, so nothing keeps waiting on a unit that is gone.
  ~ShowSession();
  ShowSession(const ShowSession&) = delete;
  ShowSession& operator=(const ShowSession&) = delete;

  // Slot free: runs `send` (which asks the host to show) and holds the slot until End or the watchdog.
  // Slot busy: the pending result of the show under way, and nothing is sent.
  async::Task<AdResult> Begin(const IAsyncHelper<AdResult>::Processor& send);
  // An ending event of this unit (`event` names it in the log). Ends the show only when it is this
  // unit's show on screen.
  void End(AdResult result, const char* event);
  bool OnScreen() const { return _onScreen; }

 private:
  void ArmWatchdog();
  void Expire(double boundMs);

  std::shared_ptr<IAsyncHelper<AdResult>> _displayer;
  const IAdUnitInfo& _unit;
  bool _onScreen = false;
  std::uint32_t _serial = 0;
  // What the watchdog's timer holds: it may fire after the unit is gone.
  std::shared_ptr<ShowSession*> _self = std::make_shared<ShowSession*>(this);
};

}  // namespace Vell::Internal
