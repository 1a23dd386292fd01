#!/usr/bin/env bash
# A headless run against hostile sandbox ad networks (events dropped, duplicated and late, shows that
# fail, slow start-ups) is the same run every time: the same seed, settings and play give byte-identical
# output, log, message trace and analytics sink, whether the host's thread shares one core with the game
# or has one of its own. Fails naming the files that differ.
# Usage: reproducible-ads-test.sh GRIMWICK CONTENT_DIR
set -uo pipefail

game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/hostile.json" <<'JSON'
{"seed": 11, "networks": {
  "ad_mob": {"initialize_latency_ms": 700, "defaults": {"fill_rate": 0.7, "load_latency_ms": 900,
    "show_failure_rate": 0.3, "duplicate_event_rate": 0.5, "drop_event_rate": 0.1, "close_after_ms": 1500}},
  "iron_source": {"initialize_latency_ms": 2500, "defaults": {"fill_rate": 0.5, "load_latency_ms": 1300,
    "show_failure_rate": 0.3, "duplicate_event_rate": 0.5, "drop_event_rate": 0.1}},
  "unity_ads": {"initialize_latency_ms": 15000, "defaults": {"load_latency_ms": 400, "duplicate_event_rate": 0.5}},
  "facebook_ads": {"defaults": {"fill_rate": 0.4, "load_latency_ms": 200, "drop_event_rate": 0.2}}}}
JSON

# run NAME [PREFIX...]: the same play each time, in a folder of the same name so paths in the log match.
run() {
  local name="$1"
  shift
  rm -rf "$work/run"
  mkdir -p "$work/run/data"
  "$@" "$game" --headless --autoplay --autoplay-levels 2 --seed 3 --frames 12000 --content "$content" \
    --data-dir "$work/run/data" --ads-sandbox "$work/hostile.json" --trace "$work/run/trace.txt" \
    --analytics "$work/run/analytics.jsonl" >"$work/run/out.txt" 2>"$work/run/log.txt"
  echo "exit $?" >>"$work/run/out.txt"
  mv "$work/run" "$work/$name"
}

run first
run second
run one-core taskset -c 0

failed=()
for name in second one-core; do
  for file in out.txt log.txt trace.txt analytics.jsonl; do
    if ! cmp -s "$work/first/$file" "$work/$name/$file"; then
      echo "== $name: $file differs from the first run's"
      diff "$work/first/$file" "$work/$name/$file" | head -10
      failed+=("$name/$file")
    fi
  done
done
for file in log.txt trace.txt analytics.jsonl; do
  [ -s "$work/first/$file" ] || failed+=("first/$file is empty")
done
grep -q 'sandbox host: .* dropped the event' "$work/first/log.txt" || failed+=("no event was dropped")
echo "first run: $(wc -l <"$work/first/trace.txt") trace lines, $(wc -l <"$work/first/log.txt") log lines," \
  "$(wc -l <"$work/first/analytics.jsonl") analytics events; $(tail -2 "$work/first/out.txt" | tr '\n' ' ')"
if [ ${#failed[@]} -gt 0 ]; then
  echo "not reproducible: ${failed[*]}"
  exit 1
fi
echo "reproducible: three runs byte-identical"
