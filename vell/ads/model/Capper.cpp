#include "vell/ads/model/Capper.h"

#include "async/Delay.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

namespace {

async::Task<void> WaitAndUncap(std::weak_ptr<void> owner, double milliseconds, bool* capped) {
  co_await async::Delay(milliseconds);
  if (owner.lock()) *capped = false;
}
}  // namespace

Capper::Capper(float interval) : _interval(interval < 0 ? 0.0f : interval) {}

void Capper::Cap() {
  _flags->capped = true;
  // Whole milliseconds, truncated.
  auto milliseconds = static_cast<double>(static_cast<long long>(static_cast<double>(_interval) * 1000.0));
  std::weak_ptr<void> owner = _flags;
  bool* capped = &_flags->capped;
  Utils::NoAwait([owner, milliseconds, capped] { return WaitAndUncap(owner, milliseconds, capped); });
}

}  // namespace Vell::Internal
