#pragma once

#include "async/Task.h"

namespace async {

// Completes once `milliseconds` of real (unscaled) time have passed on the main loop's clock.
// A pause of game time (time scale 0) does not hold it up. A delay of 0 is a task that has already
// finished; a negative one (or NaN) throws std::invalid_argument.
// Any thread may start one; it still finishes on the main thread.
Task<void> Delay(double milliseconds);

}  // namespace async
