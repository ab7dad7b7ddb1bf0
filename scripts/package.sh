#!/usr/bin/env bash
# Makes the Debian package build/package/tidelines_<version>_<arch>.deb with
# CPack: the release program, its levels, a desktop entry, a manual page and an
# icon drawn by the program itself (a ship of level 1, cut out and scaled).
# With --test it then installs the package, plays a level headless from
# another folder, checks the desktop entry and removes the package again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
test=0
for arg in "$@"; do
    case "$arg" in
    --test) test=1 ;;
    *) echo "usage: scripts/package.sh [--test]" >&2; exit 2 ;;
    esac
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

bash scripts/setup.sh
need=()
for p in dpkg-dev desktop-file-utils python3-pil gzip; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q \
        --no-install-recommends "${need[@]}"
fi

out="$root/build/package"
mkdir -p "$out"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTIDELINES_TESTS=OFF -DTIDELINES_BENCH=OFF >/dev/null
cmake --build "$out" -j "${TIDELINES_JOBS:-6}"

# The icon: level 1 drawn headless, the player's ship cut out of the middle
# bottom half and scaled to 256 x 256.
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
"$out/content/tidelines" --headless --scene Main --frames 30 --data-dir "$shots/data" \
    --screenshot "$shots/level.png" >/dev/null 2>&1
/usr/bin/python3 - "$shots/level.png" "$out/tidelines.png" <<'PY'
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
w, h = shot.size
# The player's ship sits on the middle line, about seven tenths down.
side = int(w * 0.3)
cx, cy = w // 2, int(h * 0.705)
icon = shot.crop((cx - side // 2, cy - side // 2, cx + side // 2, cy + side // 2))
icon.resize((256, 256), Image.LANCZOS).save(sys.argv[2])
PY
cmake -S . -B "$out" -DTIDELINES_ICON="$out/tidelines.png" >/dev/null
(cd "$out" && cpack -G DEB >/dev/null)
deb="$(ls -t "$out"/tidelines_*.deb | head -n 1)"
echo "package: $deb ($(($(stat -c %s "$deb") / 1024)) KiB)"
dpkg-deb -f "$deb" Depends

if [ "$test" = 1 ]; then
    echo "package: installing it"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q \
        --no-install-recommends "$deb" >/dev/null
    elsewhere="$(mktemp -d)"
    (cd "$elsewhere" && timeout 300 tidelines --headless --bot --levels 1 --seed 1 \
        --data-dir "$elsewhere/data" >"$elsewhere/out" 2>"$elsewhere/err") || {
        cat "$elsewhere/err" >&2
        echo "package: FAILED: the installed program did not run" >&2
        exit 1
    }
    cat "$elsewhere/out"
    grep -q '^level won: ' "$elsewhere/out" || { echo "package: FAILED: no level won" >&2; exit 1; }
    rm -rf "$elsewhere"
    desktop-file-validate /usr/share/applications/tidelines.desktop
    test -s /usr/share/icons/hicolor/256x256/apps/tidelines.png
    man -w tidelines >/dev/null 2>&1 || test -s /usr/share/man/man6/tidelines.6.gz
    echo "package: removing it"
    $sudo dpkg -r tidelines >/dev/null
    for f in /usr/bin/tidelines /usr/share/tidelines /usr/share/applications/tidelines.desktop; do
        if [ -e "$f" ]; then
            echo "package: FAILED: $f is left after the removal" >&2
            exit 1
        fi
    done
    echo "package: installed, ran from another folder and removed cleanly"
fi
