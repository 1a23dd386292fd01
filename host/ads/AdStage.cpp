#include "host/ads/AdStage.h"

namespace host {

void AdStage::Close(bool watched) {
  if (!_showing) return;
  // Taken out first: the close may start the next show at once.
  std::optional<FullScreen> ad = std::move(_showing);
  _showing.reset();
  ad->unit->showing = false;
  if (watched && ad->unit->rewarded) ++ad->unit->rewardsEarned;
  if (ad->close) ad->close(watched);
}

bool AdStage::CloseNow(double nowMs) {
  if (!_showing) return false;
  bool watched = !_showing->unit->rewarded || nowMs - _showing->startedMs >= _showing->rewardAfterMs;
  Close(watched);
  return true;
}

void AdStage::Click() {
  if (_showing && _showing->click) _showing->click();
}

}  // namespace host
