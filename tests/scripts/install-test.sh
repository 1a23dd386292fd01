#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the tree elsewhere (the game finds its content from
# its own place, not from where it was installed or built), and runs what was installed: the game
# headless from Home through a level and back, contentcheck over the installed content, grimwick-report
# over the sink the game wrote. Saves go to the XDG data folder, never into the installed tree.
# Usage: install-test.sh BUILD_DIR SOURCE_CONTENT_DIR
set -uo pipefail

build="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "install: $*"
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$work/staged" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi
mv "$work/staged" "$work/moved"
prefix="$work/moved"

id=games.grimwick.Grimwick
for file in bin/grimwick bin/grimwick-report bin/contentcheck share/grimwick/Scenes/Init.json \
  share/grimwick/Data/WeaponDetail.json share/grimwick/Sounds/sounds.json \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man6/grimwick.6.gz; do
  [ -e "$prefix/$file" ] || fail "$file is missing"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  dims="$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')"
  [ "$dims" = "${size}x${size}" ] || fail "icon ${size}x${size} is '${dims}'"
done
wavs() { (cd "$1" && find . -name '*.wav' | sort); }
[ -n "$(wavs "$content/Sounds")" ] && [ "$(wavs "$prefix/share/grimwick/Sounds")" = "$(wavs "$content/Sounds")" ] ||
  fail "the generated sounds are not all installed"
zcat "$prefix/share/man/man6/grimwick.6.gz" | grep -q '^\.TH GRIMWICK 6' || fail "the manual page has no title line"
# Every option of --help is in the manual page.
for option in $("$prefix/bin/grimwick" --help | grep -oE '^  --[a-z-]+'); do
  zcat "$prefix/share/man/man6/grimwick.6.gz" | grep -qF "\\fB${option//-/\\-}\\fR" || fail "the manual page lacks $option"
done

listing() { (cd "$prefix" && find . | sort); }
listing >"$work/before.txt"

# No --content, no --data-dir: the content from beside the executable, the saves under XDG.
mkdir -p "$work/home"
(cd "$work" && env -u XDG_DATA_HOME HOME="$work/home" "$prefix/bin/grimwick" --headless --autoplay \
  --autoplay-levels 1 --seed 3 >"$work/game.txt" 2>"$work/game.log")
status=$?
if [ "$status" -ne 0 ] || [ "$(tail -1 "$work/game.txt")" != "campaign: 1 level won, back home" ]; then
  fail "the installed game did not play from Home (exit $status)"
  tail -5 "$work/game.txt" "$work/game.log"
fi
saves="$work/home/.local/share/grimwick"
[ -s "$saves/prefs.json" ] || fail "no saved progress under $saves"
[ -s "$saves/analytics.jsonl" ] || fail "no analytics sink under $saves"

listing >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" >/dev/null || fail "the run wrote into the installed tree: $(diff "$work/before.txt" "$work/after.txt" | head -3)"

"$prefix/bin/contentcheck" "$prefix/share/grimwick" >"$work/check.txt" 2>&1 || {
  fail "contentcheck failed on the installed content"
  tail -5 "$work/check.txt"
}
"$prefix/bin/grimwick-report" "$saves/analytics.jsonl" >"$work/report.txt" 2>&1 || fail "grimwick-report failed"
grep -qE '^ +1 +1 +1 ' "$work/report.txt" || fail "the report does not show level 1 started and won"

# Without its content beside it the installed game says which folder it looked in.
mv "$prefix/share/grimwick/Scenes" "$work/Scenes"
env -u XDG_DATA_HOME HOME="$work/home" "$prefix/bin/grimwick" --headless --frames 1 >/dev/null 2>"$work/missing.log"
[ $? -eq 2 ] && grep -qF "\"$prefix/share/grimwick\"" "$work/missing.log" ||
  fail "an installed game without content does not name $prefix/share/grimwick: $(cat "$work/missing.log")"
# --content still wins.
env -u XDG_DATA_HOME HOME="$work/home" "$prefix/bin/grimwick" --headless --frames 1 --content "$work/none" \
  >/dev/null 2>"$work/content.log"
grep -qF "\"$work/none\"" "$work/content.log" || fail "--content does not win: $(cat "$work/content.log")"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "install ok"
