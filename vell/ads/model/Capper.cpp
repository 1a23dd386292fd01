#include "vell/ads/model/Capper.h"

#include "async/Runtime.h"

namespace Vell::Internal {

Capper::Capper(float interval) : _interval(interval < 0 ? 0.0f : interval) {}

void Capper::Cap() {
  _flags->capped = true;
  // Whole milliseconds, truncated.
  auto milliseconds = static_cast<double>(static_cast<long long>(static_cast<double>(_interval) * 1000.0));
  // No pause: uncapped at once, as a wait of nothing ends at once.
  if (milliseconds <= 0) {
    _flags->capped = false;
    return;
  }
  // A timer of its own rather than a coroutine awaiting a delay: a cap comes with every load and show,
  // and the timer's few bytes stay inside the run queue's entry.
  std::weak_ptr<Flags> owner = _flags;
  async::Runtime::Main().ScheduleAfter(milliseconds, [owner] {
    if (auto flags = owner.lock()) flags->capped = false;
  });
}

}  // namespace Vell::Internal
