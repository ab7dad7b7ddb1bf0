#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs tidelines with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tidelines >&2
exec ./build/release/content/tidelines "$@"
