#!/usr/bin/env bash
# Installs what is missing, builds and launches the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it headless instead, e.g. build/release/torvanelquix --headless --script FILE" >&2
  exit 1
fi
exec build/release/torvanelquix "$@"
