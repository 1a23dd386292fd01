#!/usr/bin/env bash
# Fails on an include that reaches upward or sideways across the layers the README describes, naming
# the file and line. Needs no build: it reads the #include lines of the sources.
#
#   bash scripts/check-layers.sh [ROOT]     (ROOT: the repository, by default the one holding this script)
#
# Layers, lowest first; a layer may include itself and everything below it. host and vell sit side by
# side and never include each other; both speak the bridge's contract in wire/, which is plain
# declarations and includes nothing of ours. tests, bench, tools and fuzz may include anything.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# layer: the layers it may include
read -r -d '' LAYERS <<'EOF' || true
async:  async
engine: engine async
wire:   wire
host:   host wire engine async
vell:   vell wire engine async
game:   game vell wire engine async
app:    app game host vell wire engine async
EOF

# The engine's own folders. Each line names the folders a folder sits on directly; what those sit on is
# allowed too. Files directly under engine/ (the engine's component registration) may include any of
# them. A line with a file on the left allows that one file one more folder: the World owns the frame's
# input state and physics world and drives both, while they in turn are made of core's objects and
# components, so this is the one place core looks at them.
read -r -d '' ENGINE <<'EOF' || true
core:
json:      core
native:
files:
input:     core files
resources: core files
templates: core json resources
physics:   templates
audio:     templates
render:    physics
animation: render json
prefs:     core json files
loop:      input
platform:  input render
ui:        input render platform
engine/core/World.cpp: input physics
EOF

# The game's own folders, read as the engine's table is. Files directly under game/ are its composition
# roots (the component registration, the list of services, the level sandbox, the start-up): they see
# every folder. A line with a file on the left names an include that runs back up, with its reason.
read -r -d '' GAME <<'EOF' || true
core:
audio:      core
weapons:    core
services:   weapons
characters: audio weapons
combat:     characters
enemies:    combat
level:      enemies services
bot:        level
ui:         level services
editor:     level bot
# A weapon's wear counts towards the running level's record.
game/weapons/ManagerWeapon.cpp: level
# An enemy tells the running level it came and went; the level counts them to know when it is won.
game/enemies/ControllerEnemy.cpp: level
# The ads name the screen they show over, and a rewarded ad asks through the screens' confirm popup.
game/services/ManagerAdmob.h: ui
game/services/ManagerAdmob.cpp: ui
game/services/ManagerFirebaseAnalytics.h: ui
# A fighter's controls start the attacks and shots that combat carries out on the fighter, and its
# ground check skips the fighters' own layers, which combat names.
game/characters/ControllerPlayer.cpp: combat
game/characters/ControllerStick.cpp: combat
# The camera shakes when a fighter goes down; the enemies in play are the registry's list.
game/characters/CameraBehavior.cpp: enemies
game/characters/CharacterState.cpp: combat
EOF

files=()
while read -r layer _; do
  layer="${layer%:}"
  [[ -d $layer ]] && files+=("$layer")
done <<<"$LAYERS"
[[ ${#files[@]} -eq 0 ]] && exit 0
# Every top-level folder, so that an include of one the table does not know is reported, not skipped.
folders="$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' -printf '%f ')"

includes() {
  grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]' "${files[@]}" || [[ $? -eq 1 ]]  # none is fine
}

# The folder tables, each after a line holding only its layer's name.
tables="engine
$ENGINE
game
$GAME"

includes |
  awk -v layers="$LAYERS" -v tables="$tables" -v folders="$folders" '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    # Lexically resolves "a/b/../c" and "./" segments.
    function normalise(path,    parts, n, i, out, k) {
      n = split(path, parts, "/"); k = 0
      for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) --k; else return ""; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; ++i) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    # Everything reachable from folder `f` of layer `l` through the sits-on lines.
    function closure(l, f,    stack, top, g, h, list, n, i) {
      delete seen
      top = 0; stack[++top] = f
      while (top > 0) {
        g = stack[top--]
        n = split(on[l, g], list, " ")
        for (i = 1; i <= n; ++i) if (!(list[i] in seen)) { seen[list[i]] = 1; stack[++top] = list[i] }
      }
      h = ""
      for (g in seen) h = h " " g
      return h " "
    }
    BEGIN {
      known["tests"] = known["bench"] = known["tools"] = known["fuzz"] = 1
      n = split(folders, list, " ")
      for (i = 1; i <= n; ++i) folderExists[list[i]] = 1
      n = split(layers, lines, "\n")
      for (i = 1; i <= n; ++i) {
        if (lines[i] == "") continue
        split(lines[i], kv, ":")
        name = trim(kv[1]); allowed[name] = " " trim(kv[2]) " "; known[name] = 1
      }
      n = split(tables, lines, "\n")
      for (i = 1; i <= n; ++i) {
        if (lines[i] ~ /^[ \t]*(#|$)/) continue
        if (lines[i] !~ /:/) { table = trim(lines[i]); tabled[table] = 1; continue }
        split(lines[i], kv, ":")
        name = trim(kv[1])
        if (name ~ /\//) extra[name] = " " trim(kv[2]) " "
        else { on[table, name] = trim(kv[2]); folder[table, name] = 1 }
      }
      for (key in folder) {
        split(key, lf, SUBSEP)
        reach[key] = closure(lf[1], lf[2])
        if (index(reach[key], " " lf[2] " ")) { printf "check-layers: %s/%s sits on itself through its own table\n", lf[1], lf[2]; bad = 1 }
      }
    }
    {
      # grep -n output: FILE:LINE:TEXT
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      target = text
      sub(/^[^<"]*[<"]/, "", target); sub(/[">].*$/, "", target)
      quoted = index(text, "\"") > 0

      split(target, seg, "/")
      if (!(seg[1] in known) && !(quoted && seg[1] in folderExists)) {
        # Not rooted at a top folder: a quoted include is looked up beside the file first.
        if (!quoted || target !~ /\//) next
        dir = file; sub(/\/[^\/]*$/, "", dir)
        target = normalise(dir "/" target)
        split(target, seg, "/")
        if (!(seg[1] in known)) next
      }
      split(file, own, "/")
      from = own[1]; to = seg[1]
      if (!(to in known)) {
        printf "%s:%s: \"%s\" is in %s/, which is not in the layer table of scripts/check-layers.sh\n", file, line, target, to
        bad = 1
        next
      }
      if (!index(allowed[from], " " to " ")) {
        printf "%s:%s: %s may not include \"%s\" (%s sits below %s)\n", file, line, from, target, from, to
        bad = 1
        next
      }
      if (from != to || !(from in tabled)) next

      # Inside a layer with a folder table: folder to folder.
      fromFolder = (own[3] == "" ? "" : own[2])    # "" for files directly under the layer
      toFolder = (seg[3] == "" ? "" : seg[2])
      if (fromFolder == "" || fromFolder == toFolder) next
      if (toFolder == "") {
        printf "%s:%s: %s/%s may not include \"%s\" (files directly under %s/ sit on every %s folder)\n", file, line, from, fromFolder, target, from, from
        bad = 1
        next
      }
      if (!((from, fromFolder) in folder)) {
        printf "%s:%s: %s/%s is not in the %s folder table of scripts/check-layers.sh\n", file, line, from, fromFolder, from
        bad = 1
        next
      }
      if (index(reach[from, fromFolder], " " toFolder " ") || index(extra[file], " " toFolder " ")) next
      printf "%s:%s: %s/%s may not include \"%s\" (%s/%s does not sit on %s/%s)\n", file, line, from, fromFolder, target, from, fromFolder, from, toFolder
      bad = 1
    }
    END { exit bad ? 1 : 0 }
  '
