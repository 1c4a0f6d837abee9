#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them all; prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the game and the benchmarks: the test suite is not needed here.
cmake --preset release -DDINO_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release
for b in build/release/bench/*/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
