#!/usr/bin/env bash
# The autoplay bot starts the game as a newcomer and plays from Home through the screens: every level
# won one after the other, pressing each screen's buttons with the mouse, then the keyboard, then a
# gamepad, and once with the sandbox's interstitials left up until the bot closes them; and a first
# level lost, through the defeat and game over popups back Home. Prints the runs' summaries and wall
# times; fails naming the runs that did not do what they were asked.
# Usage: autoplay-home-test.sh GRIMWICK CONTENT_DIR
set -uo pipefail

game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()

# Full-screen ads that stay up until closed (a minute of the run's clock): the bot must close them.
cat >"$work/ads-up.json" <<'JSON'
{"seed": 5, "networks": {"ad_mob": {"defaults": {"close_after_ms": 60000}},
  "facebook_ads": {"defaults": {"close_after_ms": 60000}}, "iron_source": {"defaults": {"close_after_ms": 60000}},
  "unity_ads": {"defaults": {"close_after_ms": 60000}}}}
JSON

# run NAME EXPECTED-LAST-LINE ARGS...: a fresh data folder each, so the newcomer's start is the same,
# unless DATA names the run whose saved game to go on with; STATUS is the exit status expected (0).
run() {
  local name="$1" expected="$2"
  shift 2
  local data="$work/${DATA:-$name}"
  mkdir -p "$work/$name" "$data"
  local start end
  start=$(date +%s.%N)
  "$game" --headless --autoplay --seed 3 --content "$content" --data-dir "$data" \
    --analytics "$work/$name/analytics.jsonl" "$@" >"$work/$name/out.txt" 2>"$work/$name/log.txt"
  local status=$?
  end=$(date +%s.%N)
  echo "== $name ($(awk "BEGIN {printf \"%.2f\", $end - $start}") s wall)"
  grep -E "^(Level_[0-9]+|campaign): " "$work/$name/out.txt" || tail -5 "$work/$name/log.txt"
  if [ "$status" -ne "${STATUS:-0}" ] || [ "$(tail -1 "$work/$name/out.txt")" != "campaign: $expected" ]; then
    failed+=("$name")
  fi
}

run every-level-by-mouse "8 levels won, no more levels, back home"
run two-levels-by-keyboard "2 levels won, back home" --autoplay-levels 2 --autoplay-input keyboard
run one-level-by-gamepad "1 level won, back home" --autoplay-levels 1 --autoplay-input gamepad
# After the last level the play button says there are no more: asked for one more, the run fails.
DATA=every-level-by-mouse STATUS=3 run past-the-last-level "0 levels won, no more levels, back home" \
  --autoplay-levels 1
# The second session goes on at level 2, past the rating popup that Home opens on sessions 2 to 5.
DATA=one-level-by-gamepad run second-session "1 level won, back home" --autoplay-levels 1
grep -q "^Level_2: won" "$work/second-session/out.txt" || failed+=("second-session-level")
run ads-left-up "2 levels won, back home" --autoplay-levels 2 --ads-sandbox "$work/ads-up.json"
run defeat "lost Level_1, game over, back home" --autoplay-defeat

# The defeat run saw the defeat popup run out and the game over; it took no revive.
if ! grep -q '"level_fail"' "$work/defeat/analytics.jsonl" || grep -q '"level_revive"' "$work/defeat/analytics.jsonl"; then
  echo "defeat: the analytics sink does not show a level failed without a revive"
  failed+=("defeat-analytics")
fi

if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "every run did what it was asked"
