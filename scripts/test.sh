#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# With an argument, runs it under that preset instead ("asan" or "tsan"; tsan runs the thread tests).
#
# The gtest binary runs once, whole, in one process, so a fixture that leaks into a later test fails
# there (a process per test would hide it); its cases then run again one process each under ctest in the
# default build, beside the tests that are scripts. GTEST_SHUFFLE_SEED=N runs the one process in that
# shuffled order, which shows a test that only passes after another.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
if [ "$preset" = asan ]; then
  bash scripts/setup.sh clang libclang-rt-14-dev lld  # the sanitizer build is clang's
else
  bash scripts/setup.sh
fi
bash scripts/build.sh "$preset"
export SDL_AUDIODRIVER=dummy
# What lives until the process ends by design (the ads manager and the bridge handlers) is not a leak.
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# One process of the gtest binary with these arguments, its time printed. The whole output goes to a log
# beside the build; a failure prints the failed cases and the end of the log. The time limit stands in for
# ctest's per-test one: a hang fails the stage, and the log's last "[ RUN ]" names the test.
one_process() {
  local name="$1" start=$SECONDS status=0
  shift
  local log="build/$preset/tests-$name.log"
  local shuffle=()
  [ -n "${GTEST_SHUFFLE_SEED:-}" ] && shuffle=(--gtest_shuffle --gtest_random_seed="$GTEST_SHUFFLE_SEED")
  timeout 900 "./build/$preset/tests" "${shuffle[@]}" "$@" >"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    grep -E '^\[  FAILED  \]' "$log" || true
    tail -60 "$log"
    echo "test: one process ($name) FAILED with status $status after $((SECONDS - start)) s (log: $log)"
    return 1
  fi
  echo "test: one process ($name): $(grep -E '^\[  PASSED  \]' "$log" | sed 's/^\[  PASSED  \] //') in $((SECONDS - start)) s"
}

case "$preset" in
  asan)
    # Under a window (Xvfb and its GL driver threads) LeakSanitizer's stop-the-world tracer itself crashes
    # now and then at exit, after the tests have passed. The windowed tests still run under
    # AddressSanitizer, in a process of their own without the exit-time leak check; every other test keeps it.
    windowed='*Windowed*:*Screenshot*'
    one_process all --gtest_filter="-$windowed"
    ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" one_process windowed --gtest_filter="$windowed"
    # The scripts' tests (the layer check's shell test excepted, which the default stage ran).
    ctest --preset "$preset" -j "$(nproc)" -LE gtest
    ;;
  tsan)
    # The cases the test preset's filter picks, by name, in one process.
    names="$(ctest --preset "$preset" -N -L gtest | sed -n 's/^ *Test *#[0-9]*: //p' | paste -sd: -)"
    [ -n "$names" ] || { echo "test: the tsan preset's filter picks no test"; exit 1; }
    one_process threads --gtest_filter="$names"
    ;;
  *)
    one_process all
    ctest --preset "$preset" -j "$(nproc)"
    ;;
esac
