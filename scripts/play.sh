#!/usr/bin/env bash
# Builds the game (optimised) and starts it. Extra arguments go to the game,
# e.g. scripts/play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target dinoranch
exec build/release/app/dinoranch "$@"
