#!/usr/bin/env bash
# Builds the browser game into build/web/ (index.html, tidelines.js, .wasm and
# .data with the levels and fonts). Installs what is missing and builds the
# libraries once (scripts/web-deps.sh). With --serve it then serves the site
# on 127.0.0.1 (port $TIDELINES_PORT, else 8023) until stopped.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
serve=0
for arg in "$@"; do
    case "$arg" in
    --serve) serve=1 ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
    esac
done

bash scripts/web-setup.sh
bash scripts/web-deps.sh
export NODE_PATH=/usr/share/nodejs EM_CACHE="$root/build/web-deps/em-cache"
cmake --preset web >/dev/null
cmake --build --preset web -j "${TIDELINES_JOBS:-6}" --target tidelines

site="$root/build/web"
mkdir -p "$site"
out="$root/build/web-cmake/content"
for f in tidelines.js tidelines.wasm tidelines.data; do
    cp -p "$out/$f" "$site/$f"
done
cp -p content/web/index.html "$site/index.html"
raw=$(cat "$site"/index.html "$site"/tidelines.* | wc -c)
packed=$(for f in "$site"/index.html "$site"/tidelines.*; do gzip -9 -c "$f"; done | wc -c)
echo "web: build/web/ holds $((raw / 1024)) KiB ($((packed / 1024)) KiB compressed)"

if [ "$serve" = 1 ]; then
    port="${TIDELINES_PORT:-8023}"
    echo "web: serving http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
