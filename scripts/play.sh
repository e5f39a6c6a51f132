#!/usr/bin/env bash
# Installs what is missing, builds and launches the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# Checked first: no point building a game that cannot open its window here.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display here: run it headless instead, e.g. build/release/torvanelquix --headless --script FILE" >&2
  exit 1
fi
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target torvanelquix
exec build/release/torvanelquix "$@"
