#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# With an argument, runs it under that preset instead ("asan" or "tsan"; tsan runs the thread tests).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
bash scripts/build.sh "$preset"
export SDL_AUDIODRIVER=dummy
# What lives until the process ends by design (the ads manager and the bridge handlers) is not a leak.
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# One test per core: the tests are short processes, and more of them at once than cores only makes the
# ones that wait on threads or timers slower and flakier on a small machine.
if [ "$preset" = asan ]; then
  # Under a window (Xvfb and its GL driver threads) LeakSanitizer's stop-the-world tracer itself crashes
  # now and then at exit, after the test has passed. The windowed tests still run under AddressSanitizer,
  # only without the exit-time leak check; every other test keeps it.
  windowed='Windowed|Screenshot'
  ctest --preset "$preset" -j "$(nproc)" -E "^LayerCheck\$|$windowed"
  ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" ctest --preset "$preset" -j "$(nproc)" -R "$windowed"
else
  ctest --preset "$preset" -j "$(nproc)"
fi
