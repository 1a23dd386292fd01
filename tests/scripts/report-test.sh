#!/usr/bin/env bash
# grimwick-report on small sinks with every kind of line it sums up; on a hostile sink (cut lines, wrong
# types, a 100 MB line, bytes that are not UTF-8, numbers at the 64-bit limit); on folders of sinks; on a
# generated sink of many events spread over many files; its HTML page's figures; and /dev/zero, which
# must not make it gather memory.
# Usage: report-test.sh GRIMWICK_REPORT
set -uo pipefail

report="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
out=""
fail() {
  echo "report: $*"
  failures=$((failures + 1))
}
expect() {
  if ! grep -aqE -- "$1" <<<"$out"; then
    fail "missing: $1"
  fi
}
event() {  # event NAME SESSION TIME PARAMS-JSON
  echo "{\"time\":$3,\"session\":$2,\"event\":\"$1\",\"params\":[$4]}"
}
play() { event track_play 1 "${3:-1000}" "{\"name\":\"category\",\"text\":\"scene_play\"},{\"name\":\"level\",\"int\":$1},{\"name\":\"level_result\",\"text\":\"$2\"}"; }
coins() {  # coins SIDE TYPE VALUE REASON [TIME]
  event track_soft_curency 1 "${5:-1000}" "{\"name\":\"category\",\"text\":\"dialog_victory\"},{\"name\":\"id\",\"double\":5.5},{\"name\":\"$1_type\",\"text\":\"$2\"},{\"name\":\"value\",\"int\":$3},{\"name\":\"reason\",\"text\":\"$4\"}"
}
ad() { event track_ad 1 1000 "{\"name\":\"category\",\"text\":\"dialog_victory\"},{\"name\":\"ad_format\",\"text\":\"$1\"},{\"name\":\"ad_result\",\"text\":\"$2\"}"; }

# --- every kind of event, and the lines it skips
sink="$work/analytics.jsonl"
{
  play 1 level_start 1000; play 1 level_completed 1060; play 2 level_start 1100; play 2 level_fail; play 2 level_revive
  play 2 level_quit 1400
  coins source source_coins 120 complete_level 1030
  coins source source_coins 130 complete_level 1200
  coins sink sink_coins 40 upgrade_by_hard_currency 1300
  ad rewarded ad_done
  event vell_ad 1 1000 '{"name":"format","text":"interstitial"},{"name":"result","text":"capped"},{"name":"network","text":"ad_mob"}'
  event vell_ad 1 1000 '{"name":"format","text":"rewarded"},{"name":"result","text":"completed"}'
  event ad_impression 1 1000 '{"name":"network","text":"unity_ads"},{"name":"format","text":"rewarded"},{"name":"unit","text":"u1"},{"name":"placement","text":"victory"}'
  event ad_impression 1 1000 '{"name":"network","text":"unity_ads"},{"name":"format","text":"rewarded"},{"name":"unit","text":"u2"},{"name":"placement","text":"shop"}'
  echo '{"event":"track_pl'
  printf '%0.s[' $(seq 1 400); echo
  echo '{"event":"track_play","params":[{"name":"level","text":"one"}]}'
  printf '{"event":"track_click","params":[{"name":"button_name","text":"\xff"}]}\n'
} >"$sink"
out="$("$report" "$sink")"
status=$?
expect "^$sink: 14 events, 4 lines skipped"
expect "^  skipped line 15: .*syntax error"
expect "^  skipped line 17: track_play without its level or result"
expect "^  skipped line 18: .*UTF-8"
expect "^ +1 +1 +1 +0 +0 +0$"
expect "^ +2 +1 +0 +1 +1 +1$"
expect "source +source_coins +complete_level +2 events +250$"
expect "^ +0-1 min +120 +0$"
expect "^ +5-10 min +0 +40$"
expect "^  rewarded +- +track_ad +0 +1 +0"
expect "^  interstitial +ad_mob +vell_ad +0 +0 +0 +0 +0 +0 +1 +0 +0$"
expect "^  rewarded +- +vell_ad +0 +1 +0"
expect "^  unity_ads +rewarded +2$"
expect "^  1 sessions, 6.7 min on average"
expect "levels started:  0: 0  1: 0  2: 1 "
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$failures" -eq 0 ] || echo "$out"

# --- a hostile sink: each line below is skipped and named, the rest is summed, nothing aborts
hostile="$work/hostile.jsonl"
{
  coins source source_coins 9223372036854775800 complete_level
  coins source source_coins 9223372036854775800 complete_level
  coins sink sink_coins -9223372036854775800 refill_by_hard_currency
  coins sink sink_coins -9223372036854775800 refill_by_hard_currency
  echo '{"event":"track_play","params":[{"name":7,"int":1}]}'
  echo '{"event":"track_play","params":[{"name":"level","int":1,"text":"x"}]}'
  echo '{"event":"track_play","params":[{"name":"level","int":18446744073709551615}]}'
  echo '{"event":5,"params":[]}'
  echo '{"event":"track_play","params":"none"}'
  echo '{"event":"track_play","params":[7]}'
  echo '[1,2,3]'
  echo '{"time":"noon","event":"x","params":[]}'
  head -c $((100 * 1024 * 1024)) /dev/zero | tr '\0' 'a'
  echo
  printf '{"event":"\xc3\x28","params":[]}\n'
  printf '{"event":"\xed\xa0\x80","params":[]}\n'
  echo '{"event":"x","params":[],"extra":{"a":[{"b":{"c":[1,{"d":null}]}}]}}'
  printf '%0.s{"a":' $(seq 1 100); echo
  play 3 level_start
  printf '{"event":"track_ad","params":[{"name":"ad_format","text":"<b>&amp;\\u001b[31m"},{"name":"ad_result","text":"ad_done"}]}'
} >"$hostile"
out="$("$report" "$hostile")"
status=$?
[ "$status" -eq 0 ] || fail "hostile: exit status $status"
expect "^$hostile: 7 events, 12 lines skipped"
expect "^  skipped line 5: a parameter's \"name\" must be text, not a whole number"
expect "^  skipped line 6: a parameter has more than one"
expect "^  skipped line 7: a parameter's \"int\" is beyond 64 bits"
expect "^  skipped line 8: \"event\" must be text"
expect "^  skipped line 9: \"params\" must be a list"
expect "^  skipped line 10: parameter 1 is not an object"
expect "^  skipped line 11: not an event"
expect "^  skipped line 12: \"time\" must be a number"
expect "^  skipped line 13: longer than 1 MiB"
expect "^  skipped line 14: .*UTF-8"
expect "^  skipped line 15: .*UTF-8"
expect "^  skipped line 17: nested deeper than 64"
expect "source +source_coins +complete_level +2 events +9223372036854775807 \(saturated\)$"
expect "sink +sink_coins +refill_by_hard_currency +2 events +-9223372036854775808 \(saturated\)$"
expect "^ +3 +1 +0 +0 +0 +0$"
expect "^  <b>&amp;\\\\x1b\[31m"
[ "$failures" -eq 0 ] || echo "$out"

# --- many sinks: folders (their *.jsonl and *.ndjson, not the rest) and files, each read once however often
# it is named, a bad line named by its file
mkdir -p "$work/sinks/day1" "$work/sinks/day2/late"
{ play 1 level_start; play 1 level_completed; } >"$work/sinks/day1/player-a.jsonl"
{ play 1 level_start; echo '{"cut'; } >"$work/sinks/day2/player-b.ndjson"
play 2 level_start >"$work/sinks/day2/late/player-c.jsonl"
echo '{"coin":3000}' >"$work/sinks/day2/prefs.json"
play 5 level_start >"$work/single.log"
out="$("$report" "$work/sinks" "$work/single.log" "$work/sinks/day1/player-a.jsonl" "$work/sinks/day2/../day1")"
status=$?
[ "$status" -eq 0 ] || fail "folders: exit status $status"
expect "^4 sinks: 5 events, 1 lines skipped"
expect "^  skipped $work/sinks/day2/player-b.ndjson line 2: "
expect "^ +1 +2 +1 +0 +0 +0$"
expect "^ +5 +1 +0 +0 +0 +0$"
expect "^  4 sessions"
out="$("$report" "$work/missing.jsonl" "$work/sinks/day1" 2>&1)"
[ $? -eq 2 ] || fail "a missing input must exit 2"
expect "missing.jsonl: cannot be read"
expect "^$work/sinks/day1/player-a.jsonl: 2 events"
"$report" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no input must exit 2"

# --- the page: the funnel's figures in its SVG, nothing fetched or run, names escaped
out="$("$report" --html "$work/page.html" "$sink" "$hostile")"
[ $? -eq 0 ] || fail "--html: exit status"
expect "^wrote $work/page.html$"
page="$(cat "$work/page.html")"
bar() {  # bar LEVEL SERIES VALUE
  grep -qF "data-chart=\"funnel-chart\" data-group=\"Level $1\" data-series=\"$2\" data-value=\"$3\"" <<<"$page" ||
    fail "the funnel chart has no bar $1 $2 = $3"
}
bar 1 starts 1; bar 1 wins 1; bar 1 fails 0; bar 2 starts 1; bar 2 fails 1; bar 2 quits 1; bar 2 revives 1; bar 3 starts 1
grep -qE '<script|://|src=|href=|@import|url\(' <<<"$page" && fail "the page refers to something outside itself"
grep -qF '<b>&amp;' <<<"$page" && fail "a name from the sink became markup"
grep -qF '&lt;b&gt;&amp;amp;' <<<"$page" || fail "the hostile format is not shown escaped"
for id in funnel coins coins-over-session coin-sources coin-sinks ads ads-chart impressions-chart session-length \
  levels-per-session bad-lines; do
  grep -qF "id=\"$id\"" <<<"$page" || fail "the page has no $id"
done
"$report" --html "$work/no-such-folder/page.html" "$sink" >/dev/null 2>&1
[ $? -eq 1 ] || fail "an unwritable page must exit 1"

# --- a generated sink: 200,000 events in 20 files, every total exact
mkdir -p "$work/many"
awk -v dir="$work/many" 'BEGIN {
  for (f = 0; f < 20; ++f) {
    file = sprintf("%s/p%02d.jsonl", dir, f)
    for (i = 0; i < 10000; ++i) {
      level = int(i / 4) % 5 + 1; kind = i % 4; session = int(i / 100) + 1; t = 1000 + i * 3
      if (kind == 0) printf "{\"time\":%d,\"session\":%d,\"event\":\"track_play\",\"params\":[{\"name\":\"category\",\"text\":\"scene_play\"},{\"name\":\"level\",\"int\":%d},{\"name\":\"level_result\",\"text\":\"level_start\"}]}\n", t, session, level > file
      else if (kind == 1) printf "{\"time\":%d,\"session\":%d,\"event\":\"track_play\",\"params\":[{\"name\":\"category\",\"text\":\"scene_play\"},{\"name\":\"level\",\"int\":%d},{\"name\":\"level_result\",\"text\":\"level_completed\"}]}\n", t, session, level > file
      else if (kind == 2) printf "{\"time\":%d,\"session\":%d,\"event\":\"track_soft_curency\",\"params\":[{\"name\":\"category\",\"text\":\"dialog_victory\"},{\"name\":\"id\",\"double\":1.5},{\"name\":\"source_type\",\"text\":\"source_coins\"},{\"name\":\"value\",\"int\":%d},{\"name\":\"reason\",\"text\":\"complete_level\"}]}\n", t, session, 100 + level > file
      else printf "{\"time\":%d,\"session\":%d,\"event\":\"track_ad\",\"params\":[{\"name\":\"category\",\"text\":\"dialog_victory\"},{\"name\":\"ad_format\",\"text\":\"rewarded\"},{\"name\":\"ad_result\",\"text\":\"ad_done\"}]}\n", t, session > file
    }
  }
}'
out="$("$report" "$work/many")"
expect "^20 sinks: 200000 events$"
expect "^ +1 +10000 +10000 +0 +0 +0$"
expect "^ +5 +10000 +10000 +0 +0 +0$"
expect "source +source_coins +complete_level +50000 events +5150000$"
expect "^  rewarded +- +track_ad +0 +50000 "
expect "^  2000 sessions, 5.0 min on average, longest 5.0 min"
[ "$failures" -eq 0 ] || echo "$out"

# --- /dev/zero is one endless line: the report keeps reading it in bounded memory
"$report" /dev/zero >/dev/null 2>&1 &
pid=$!
sleep 1.5
peak_kb="$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ -z "$peak_kb" ]; then
  fail "/dev/zero: the report ended instead of reading on"
elif [ "$peak_kb" -gt 200000 ]; then
  fail "/dev/zero: the report grew to $peak_kb kB"
fi

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "report ok"
