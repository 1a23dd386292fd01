#!/usr/bin/env bash
# grimwick-report on a small sink with every kind of line it sums up, and lines it must skip.
# Usage: report-test.sh GRIMWICK_REPORT
set -uo pipefail

report="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sink="$work/analytics.jsonl"
play() { echo "{\"time\":1,\"session\":1,\"event\":\"track_play\",\"params\":[{\"name\":\"category\",\"text\":\"scene_play\"},{\"name\":\"level\",\"int\":$1},{\"name\":\"level_result\",\"text\":\"$2\"}]}"; }
{
  play 1 level_start; play 1 level_completed; play 2 level_start; play 2 level_fail; play 2 level_revive
  play 2 level_quit
  echo '{"time":1,"session":1,"event":"track_soft_curency","params":[{"name":"category","text":"dialog_victory"},{"name":"id","double":5.5},{"name":"source_type","text":"source_coins"},{"name":"value","int":120},{"name":"reason","text":"complete_level"}]}'
  echo '{"time":1,"session":1,"event":"track_soft_curency","params":[{"name":"category","text":"dialog_victory"},{"name":"id","double":5.5},{"name":"source_type","text":"source_coins"},{"name":"value","int":130},{"name":"reason","text":"complete_level"}]}'
  echo '{"time":1,"session":1,"event":"track_ad","params":[{"name":"category","text":"dialog_victory"},{"name":"ad_format","text":"rewarded"},{"name":"ad_result","text":"ad_done"}]}'
  echo '{"event":"track_pl'
  printf '%0.s[' $(seq 1 400); echo
  echo '{"event":"track_play","params":[{"name":"level","text":"one"}]}'
  printf '{"event":"track_click","params":[{"name":"button_name","text":"\xff"}]}\n'
} >"$sink"

out="$("$report" "$sink")"
status=$?
failures=0
expect() {
  if ! grep -aqE -- "$1" <<<"$out"; then
    echo "missing: $1"
    failures=$((failures + 1))
  fi
}
expect "^$sink: 9 events, 4 lines skipped"
expect "^ +1 +1 +1 +0 +0 +0$"
expect "^ +2 +1 +0 +1 +1 +1$"
expect "source +source_coins +complete_level +2 events +250$"
expect "rewarded +ad_done +1$"
[ "$status" -eq 0 ] || { echo "exit status $status"; failures=$((failures + 1)); }
"$report" "$work/missing.jsonl" >/dev/null 2>&1
[ $? -eq 2 ] || { echo "a missing file must exit 2"; failures=$((failures + 1)); }
if [ "$failures" -gt 0 ]; then
  echo "--- report:"
  echo "$out"
  exit 1
fi
echo "report ok"
