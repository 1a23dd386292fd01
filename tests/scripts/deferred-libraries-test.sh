#!/usr/bin/env bash
# The game executable opens SDL and its codec libraries on first use: a headless run to a level's first
# frame maps none of them, and a windowed run under Xvfb (skipped without xvfb-run) opens them and
# writes its screenshot, so every deferred call still reaches the real library.
# Usage: deferred-libraries-test.sh GRIMWICK CONTENT_DIR
set -uo pipefail

game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

needed="$(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
echo "needed: $(echo $needed)"
echo "$needed" | grep -q 'SDL' && fail "the executable links SDL at load"

mkdir -p "$work/headless"
LD_DEBUG=files "$game" --headless --level Level_1 --frames 182 --content "$content" --data-dir "$work/headless" \
  >"$work/headless.out" 2>"$work/headless.err" || { tail -5 "$work/headless.err"; fail "the headless run failed"; }
grep -q 'scene "GamePlay" loaded' "$work/headless.err" "$work/headless.out" || fail "the headless run never reached the level"
if grep -E 'calling init: [^ ]*SDL' "$work/headless.err"; then fail "a headless run opened SDL"; fi
echo "headless: $(grep -c 'calling init:' "$work/headless.err") libraries started, none of them SDL"

if ! command -v xvfb-run >/dev/null; then
  echo "windowed: skipped (no xvfb-run)"
  exit 0
fi
mkdir -p "$work/window"
# Under AddressSanitizer the display drivers SDL loads leave allocations behind that LeakSanitizer cannot
# name (the windowed gtest cases run without the exit-time leak check for the same reason).
LD_DEBUG=files ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" timeout 60 xvfb-run -a -s "-screen 0 640x360x24" "$game" --level Level_1 --frames 240 \
  --screenshot "$work/shot.png" --content "$content" --data-dir "$work/window" >"$work/window.out" 2>"$work/window.err" ||
  { tail -5 "$work/window.err"; fail "the windowed run failed"; }
for library in libSDL2-2.0 libSDL2_ttf libSDL2_image; do
  grep -q "calling init: [^ ]*$library" "$work/window.err" || fail "the windowed run never opened $library"
done
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG screenshot"
echo "windowed: SDL, SDL_ttf and SDL_image opened on use; screenshot written"
