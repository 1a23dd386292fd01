#!/bin/bash
# The bot over every shipped level and a range of seeds, with the levels' own routes or with routes
# worked out from their floors (derived), and the wins per level:
#   scripts/bot-sweep.sh build/default/grimwick [typed|derived] [FIRST_SEED] [LAST_SEED]
set -u
bin=${1:?the grimwick binary}
mode=${2:-typed}
first=${3:-1}
last=${4:-20}
case "$mode" in
  typed) extra=() ;;
  derived) extra=(--autoplay-derive-route) ;;
  *) echo "mode: typed or derived" >&2; exit 2 ;;
esac
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for l in 1 2 3 4 5 6 7 8; do
  (
    for s in $(seq "$first" "$last"); do
      d=$(mktemp -d)
      r=$(SDL_AUDIODRIVER=dummy timeout 120 "$bin" --headless --autoplay --level "Level_$l" --seed "$s" \
          --data-dir "$d" "${extra[@]}" 2>/dev/null | tail -1)
      echo "$l $s $r" >> "$out/$l.txt"
      rm -rf "$d"
    done
  ) &
done
wait
total=$((last - first + 1))
for l in 1 2 3 4 5 6 7 8; do
  wins=$(grep -c ': won ' "$out/$l.txt")
  echo "Level_$l $mode: $wins/$total won"
  grep -v ': won ' "$out/$l.txt" | sed 's/^/  lost: /'
done
