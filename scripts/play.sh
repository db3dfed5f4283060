#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where a display is
# available, otherwise headless, printing what happens. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target atoll
# Without a display and without arguments, play headless as a person would until the script ends.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --autoplay
fi
exec build/release/atoll "$@"
