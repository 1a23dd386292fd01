#pragma once

#include "vell/ads/model/AdResult.h"
#include "vell/ads/model/IAd.h"

namespace Vell {

// An ad that covers the screen until the person closes it.
class IFullScreenAd : public virtual IAd {
 public:
  // Shows the ad and ends with how it went. Always ends: nothing loaded gives NotLoaded (or Failed at
  // a unit), a refusal its reason (Capped, NoInternet, NotInitialized) at once and without reaching a
  // network, and a show that hears no ending event is ended as Failed by the watchdog. Two shows never
  // overlap: one display slot is shared by every format and network, and a Show while it is held is
  // Capped (above the network units) or joins the show under way (at a unit). The caller may drop the
  // task: the show goes on and frees the slot by itself.
  virtual async::Task<AdResult> Show() = 0;
};

}  // namespace Vell
