#!/usr/bin/env bash
# The content checker on levels broken on purpose: each fault must be reported with its file and object,
# and the shipped content beside them must still load.
# Usage: contentcheck-test.sh CONTENTCHECK CONTENT_DIR
set -uo pipefail

check="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for entry in "$content"/*; do
  [ "$(basename "$entry")" = Level ] || ln -s "$entry" "$work/$(basename "$entry")"
done
mkdir "$work/Level"
# A scene that names a picture and a sound that are not there (the game would only draw nothing and play
# silence).
rm "$work/Scenes"
mkdir "$work/Scenes"
cp "$content"/Scenes/*.json "$work/Scenes/"
echo '{"objects": [{"name": "Broken", "components": [{"type": "Image", "sprite": "Ui/NoSuchPicture"},
  {"type": "SceneHome", "audioClip": "Sounds/no_such_music"}]}]}' >"$work/Scenes/Broken.json"
ground='{"name": "Ground", "tag": "land", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]}'
player='{"template": "Prefab/Characters/Player", "name": "Player", "position": [0, 0]}'
gate='{"name": "Gate", "position": [15, 1.5], "components": [{"type": "BoxCollider2D", "size": [1, 3]}, {"type": "EndGate"}]}'
data='{"name": "Data", "components": [{"type": "LevelDataBase"}]}'

echo "{\"name\": \"Level_1\", \"children\": [$ground]}" >"$work/Level/Level_1.json"
cat >"$work/Level/Level_2.json" <<JSON
{"name": "Level_2", "children": [$ground, $player, $gate, $data,
  {"template": "Prefab/Level/ElevatorStop", "name": "Lonely", "position": [5, 2.3],
   "overrides": {"components": {"Elevator": {"buildingIndex": 0, "floorIndex": 0}}}},
  {"template": "Prefab/Level/ElevatorStop", "name": "Skip", "position": [5, 12.3],
   "overrides": {"components": {"Elevator": {"buildingIndex": 0, "floorIndex": 2}}}},
  {"template": "Prefab/Level/Door", "name": "NoExit", "position": [10, 4]},
  {"template": "Prefab/Level/Door", "name": "AtTheStop", "position": [5.5, 4],
   "overrides": {"components": {"Door": {"exitDoor": {"ref": "../NoExit"}}}}},
  {"template": "Prefab/Characters/EnemyBrawler", "name": "Twin1", "position": [8, 0]},
  {"template": "Prefab/Characters/EnemyBrawler", "name": "Twin2", "position": [8.2, 0]}]}
JSON
echo "{\"name\": \"Level_3\", \"children\": [$player, {\"name\": \"Odd\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}" \
  >"$work/Level/Level_3.json"
echo "{\"name\": \"Level_4\", \"children\": [$player, {\"template\": \"Prefab/Nowhere\", \"name\": \"Ghost\"}]}" \
  >"$work/Level/Level_4.json"

out="$("$check" "$work")"
status=$?
failures=0
expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "missing: $1"
    failures=$((failures + 1))
  fi
}
L="$work/Level"
expect "$L/Level_1.json: Level_1: no player start"
expect "$L/Level_1.json: Level_1: no end gate"
expect "$L/Level_1.json: Level_1: no time limit"
expect "$L/Level_2.json: Level_2/Lonely: elevator stop of building 0 floor 0 has no stop on floor -1 or 1"
expect "$L/Level_2.json: Level_2/Skip: elevator stop of building 0 floor 2 has no stop on floor 1 or 3"
expect "$L/Level_2.json: Level_2/NoExit: door without an exit door"
expect "$L/Level_2.json: Level_2/AtTheStop: door overlaps the elevator stop Level_2/Lonely"
expect "$L/Level_2.json: Level_2/Twin2: spawns overlapping Level_2/Twin1"
expect "$L/Level_3.json: "
expect "NoSuchThing"
expect "$L/Level_4.json: "
expect "Prefab/Nowhere"
expect "Scenes/Broken.json: objects[0].components[0].sprite: nothing at \"Ui/NoSuchPicture\""
expect "Scenes/Broken.json: objects[0].components[1].audioClip: nothing at \"Sounds/no_such_music\""
if grep "^Scenes/\|^Prefab/\|^Animation/" <<<"$out" | grep -qv "^Scenes/Broken.json"; then
  echo "the shipped scenes and templates were reported"
  failures=$((failures + 1))
fi
if grep -q "Level_2.json: Level_2/Player" <<<"$out"; then
  echo "a sound object was reported"
  failures=$((failures + 1))
fi
if [ "$status" -ne 1 ]; then
  echo "exit status $status, expected 1"
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  echo "--- checker output:"
  echo "$out"
  exit 1
fi
echo "every fault reported"
