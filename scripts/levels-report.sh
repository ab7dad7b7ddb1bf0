#!/usr/bin/env bash
# The difficulty table for level makers: builds the game (release) and plays
# each level of a folder (default: the built-in levels) with the bot over a
# set of seeds, headless, then prints per level the win rate, the median time
# to win, the median boats sent and a flag where a level is easier than the
# one before it. Arguments go to `tidelines levels-report`:
#   scripts/levels-report.sh [DIR] [--seeds N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
(cd "$root" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target tidelines -j "${JOBS:-6}" >/dev/null)
exec "$root/build/release/content/tidelines" levels-report "$@"
