#!/usr/bin/env bash
# The browser build's tests: the unit tests under node (CTest, those the
# browser cannot have are labelled "browser: <why>" and left out), then the
# game in headless Chromium (tests/web/browser_test.py). Installs what is
# missing and builds from cold when needed; every browser step has a deadline.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${TIDELINES_JOBS:-6}"

bash scripts/web.sh
export NODE_PATH=/usr/share/nodejs EM_CACHE="$root/build/web-deps/em-cache"
echo "test-web: building the tests for node"
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"

# The native program the bot's lines are compared with (scripts/test.sh built it).
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target tidelines
echo "test-web: the game in headless Chromium"
timeout -k 10 900 /usr/bin/python3 tests/web/browser_test.py build/web build/debug/content/tidelines
