#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer;
# with an argument, that preset's build: "asan" builds them beside the suite, from the same objects) and
# runs each one for a bounded time from its seed corpus under fuzz/corpus/<target>/. Any finding (a
# crash, a leak, undefined behaviour, an escaping exception, a hang or a blown memory limit) fails the
# stage; the input that caused it is kept under build/<preset>/findings/<target>/.
#   FUZZ_SECONDS  fuzzing time per target (default 30)
#   FUZZ_JOBS     targets run side by side (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
jobs="${FUZZ_JOBS:-$(nproc)}"

# clang, its libFuzzer runtime and its linker are only needed by the clang builds, not by the default one.
bash scripts/setup.sh clang libclang-rt-14-dev lld

bash scripts/build.sh "$preset"
# What lives until the process ends by design (the ads manager and the bridge handlers) is not a leak.
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

out=build/$preset/findings
rm -rf "$out" build/$preset/work
mkdir -p "$out"
targets=()
for source in fuzz/*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done

# One target: fuzzes a scratch copy of its seeds, so the seed folder in the tree never changes. The
# mutation seed is fixed so that a run is repeatable: what fails in CI fails again on a desktop.
run_target() {
  local target="$1"
  local work="build/$preset/work/$target"
  mkdir -p "$work/corpus" "$out/$target"
  cp fuzz/corpus/"$target"/* "$work/corpus/"
  if ./build/"$preset"/"$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/$target/" "$work/corpus" >"$work/log.txt" 2>&1; then
    echo "fuzz: $target: $(grep -E '^stat::number_of_executed_units' "$work/log.txt" | awk '{print $2}') runs," \
         "$(grep -E '^stat::average_exec_per_sec' "$work/log.txt" | awk '{print $2}')/s, no findings"
    rmdir "$out/$target" 2>/dev/null || true
    return 0
  fi
  echo "fuzz: $target: FINDING (input kept in $out/$target/)"
  grep -E -A40 "ERROR:|runtime error|terminate called" "$work/log.txt" | head -60 || tail -40 "$work/log.txt"
  return 1
}

status=0
pids=()
names=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
if [ $status -ne 0 ]; then
  echo "fuzz: findings above"
fi
exit $status
