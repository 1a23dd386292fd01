#!/usr/bin/env bash
# A kill -9 at any moment of a run leaves the saved progress whole (the old file or the new one, never a
# torn one), and the next start removes the temporaries the killed save left. Each round plays the
# campaign from Home (it saves at every won level and at quit) and is killed after a random delay.
# Usage: save-kill-test.sh GRIMWICK CONTENT_DIR [ROUNDS]
set -uo pipefail

game="$1"
content="$2"
rounds="${3:-40}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
failures=0

for ((round = 1; round <= rounds; round++)); do
  "$game" --headless --autoplay --seed "$round" --content "$content" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$((RANDOM % 300))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next start reads what is there: a torn file would be moved aside as damaged.
  "$game" --headless --frames 1 --content "$content" --data-dir "$data" >"$work/check.txt" 2>&1
  if grep -q "is damaged\|unusable entries" "$work/check.txt"; then
    echo "round $round: the saved progress was torn"
    grep "is damaged\|unusable entries" "$work/check.txt"
    failures=$((failures + 1))
  fi
  if compgen -G "$data/prefs.json.tmp-*" >/dev/null; then
    echo "round $round: temporaries left after the next start:" "$data"/prefs.json.tmp-*
    failures=$((failures + 1))
  fi
done
[ -f "$data/prefs.json" ] || { echo "nothing was ever saved"; failures=$((failures + 1)); }
echo "$rounds kills, $failures failures"
[ "$failures" -eq 0 ]
