#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where a display is
# available, otherwise headless, printing what happens. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target atoll
exec build/release/atoll "$@"
