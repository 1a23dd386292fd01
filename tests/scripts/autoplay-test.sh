#!/usr/bin/env bash
# The autoplay bot plays every numbered level headless and must win each one. Prints each level's time,
# health left, enemies killed, hostages freed and coins; fails naming the levels not won.
# Usage: autoplay-test.sh GRIMWICK CONTENT_DIR
set -uo pipefail

game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()

for template in "$content"/Level/Level_*.json; do
  level="$(basename "$template" .json)"
  # A fresh data folder each: a level's draws must not depend on what an earlier run saved.
  mkdir -p "$work/$level"
  "$game" --headless --autoplay --level "$level" --seed 1 --content "$content" --data-dir "$work/$level" \
    --analytics "$work/$level/analytics.jsonl" >"$work/$level/out.txt" 2>&1
  status=$?
  grep "^$level: " "$work/$level/out.txt" || tail -5 "$work/$level/out.txt"
  [ "$status" -eq 0 ] || failed+=("$level")
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "not won: ${failed[*]}"
  exit 1
fi
echo "every level won"
