#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vell/ads/model/AdResult.h"
#include "vell/ads/model/IAsyncHelper.h"

namespace Vell {

// Holds the one display slot all networks share: at most one full-screen ad of any network shows at
// a time.
class MediationManager {
 public:
  static MediationManager& Instance();

  const std::shared_ptr<Internal::IAsyncHelper<AdResult>>& AdDisplayer() const { return _adDisplayer; }

  // How long one show may hold the slot without an ending event before it ends as failed, in
  // milliseconds of real time; 0 turns the watchdog off. Taken by shows that start afterwards.
  static constexpr double kDefaultShowWatchdogMs = 120000;
  double ShowWatchdogMs() const { return _showWatchdogMs; }
  void SetShowWatchdogMs(double ms) { _showWatchdogMs = ms > 0 ? ms : 0; }

  // The last show that was on screen (ended by its close): which network unit it was. `serial` counts
  // them, so a caller can tell whether its own request put one on screen.
  struct Impression {
    std::string network;
    std::string adId;
    std::uint64_t serial = 0;
  };
  const Impression& LastImpression() const { return _lastImpression; }
  void NoteImpression(const std::string& network, const std::string& adId);

  // A fresh slot, for tests that start the library over; a show still pending is dropped.
  static void Reset();

 private:
  MediationManager();
  std::shared_ptr<Internal::IAsyncHelper<AdResult>> _adDisplayer;
  double _showWatchdogMs = kDefaultShowWatchdogMs;
  Impression _lastImpression;
};

}  // namespace Vell
