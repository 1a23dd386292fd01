#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
exec ./build/default/grimwick "$@"
