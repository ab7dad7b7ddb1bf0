#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs tidelines with the arguments given.
# Without arguments it opens the window when there is a display; with none it says so and lets
# the bot play three levels headless in a temporary data folder (never the player's own
# progress), then names the screenshot of the last frame it wrote there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tidelines >&2
game=./build/release/content/tidelines
if [ $# -gt 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/tidelines-run.XXXXXX")
echo "run: no display (\$DISPLAY and \$WAYLAND_DISPLAY are unset), so the bot plays three levels headless in $dir"
"$game" --headless --bot --levels 3 --frames 200000 --data-dir "$dir" --screenshot "$dir/last-frame.png"
echo "run: screenshot of the last frame: $dir/last-frame.png"
