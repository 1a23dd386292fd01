#!/usr/bin/env bash
# Builds the Debian package from the default build and checks it: its file list, its Depends (every
# library the binaries link is there, by the package that ships it, as dpkg-shlibdeps computed), the
# desktop entry and the AppStream file through their validators, the game started by the desktop
# entry's command from the unpacked package, and the HTML report photographed by headless Chromium
# (installed here: no other stage needs it).
#
#   bash scripts/package-check.sh            (the package is unpacked into a scratch folder)
#   bash scripts/package-check.sh --install  (also apt-get installs it and starts /usr/bin/grimwick;
#                                             for a throwaway machine such as CI's)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
install_deb=false
[ "${1:-}" = "--install" ] && install_deb=true

bash scripts/setup.sh
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
if ! command -v chromium >/dev/null 2>&1; then
  echo "package: installing chromium"
  "${as_root[@]}" apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends chromium >/dev/null
fi
if [ ! -x "$build/grimwick" ]; then
  cmake --preset default
fi
cmake --build "$build"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "package: $*"
  failures=$((failures + 1))
}

rm -f "$build"/grimwick_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
deb="$(ls "$build"/grimwick_*.deb)"
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"

# --- the file list
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files.txt"
id=games.grimwick.Grimwick
for file in /usr/bin/grimwick /usr/bin/grimwick-report /usr/bin/contentcheck /usr/share/grimwick/Scenes/Init.json \
  /usr/share/grimwick/Level/Level_1.json /usr/share/grimwick/Sounds/sounds.json \
  /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/48x48/apps/$id.png \
  /usr/share/icons/hicolor/256x256/apps/$id.png /usr/share/man/man6/grimwick.6.gz; do
  grep -qxF "$file" "$work/files.txt" || fail "the package lacks $file"
done
grep -q '^/usr/share/grimwick/Sounds/.*\.wav$' "$work/files.txt" || fail "the package has no generated sounds"
grep -v '^/usr/' "$work/files.txt" | grep -vx '/' && fail "the package puts files outside /usr"
grep -E '/(tests|bench|soundgen|grimwick-icon|grimwick-manpage)$' "$work/files.txt" && fail "the package ships build tools"

# --- Depends: the packages of the libraries the binaries need, and the fonts the game opens by path
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package: Depends: $depends"
depends_on() { tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$1"; }
dpkg-deb -x "$deb" "$work/root"
for binary in grimwick grimwick-report contentcheck; do
  for library in $(readelf -d "$work/root/usr/bin/$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path="$(ldconfig -p | awk -v lib="$library" '$1 == lib && !found {print $NF; found = 1}')"
    owner="$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | sed -n "1s/:.*//p" || true)"
    [ -n "$owner" ] || owner="$(dpkg -S "$path" 2>/dev/null | sed -n "1s/:.*//p" || true)"
    if [ -z "$owner" ]; then
      fail "$binary needs $library, which no Debian package ships"
    elif ! depends_on "$owner"; then
      fail "$binary needs $library from $owner, which Depends lacks"
    fi
  done
done
for font in fonts-dejavu-core fonts-font-awesome; do
  depends_on "$font" || fail "Depends lacks $font"
done

# --- the desktop entry and the AppStream file
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# --- the menu entry's command starts the unpacked game, which finds its content beside itself
exec_line="$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/$id.desktop")"
mkdir -p "$work/home"
result="$(cd "$work" && env -u XDG_DATA_HOME HOME="$work/home" PATH="$work/root/usr/bin:$PATH" SDL_AUDIODRIVER=dummy \
  $exec_line --headless --autoplay --autoplay-levels 1 --seed 3 2>"$work/game.log" | tail -1)"
[ "$result" = "campaign: 1 level won, back home" ] || fail "the menu entry's \"$exec_line\" did not play: $result $(tail -3 "$work/game.log")"

if $install_deb; then
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "./$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get install $deb"
  }
  result="$(cd "$work" && env -u XDG_DATA_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy grimwick --headless --autoplay \
    --autoplay-levels 1 --seed 3 2>/dev/null | tail -1)"
  [ "$result" = "campaign: 1 level won, back home" ] || fail "the installed grimwick did not play: $result"
  if command -v man >/dev/null; then man -w grimwick >/dev/null 2>&1 || fail "man does not find grimwick(6)"; fi
fi

# --- the HTML report as a browser shows it
GRIMWICK_REQUIRE_CHROMIUM=1 SDL_AUDIODRIVER=dummy "$build/tests" --gtest_filter='ReportScreenshotTest.*' \
  >"$work/shot.log" 2>&1 || {
  cat "$work/shot.log"
  fail "the report's screenshot"
}

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "package: ok"
