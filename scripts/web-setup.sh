#!/usr/bin/env bash
# Installs what the browser build and its tests need (emscripten, Chromium,
# selenium, the tools to unpack Debian's source packages) and adds a
# deb-src entry for every Debian archive apt already uses, so that
# `apt-get source` works. Quick when all is there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# deb-src twins of the deb entries signed by Debian's archive key (other
# repositories may have no sources and would make apt-get update fail).
list=/etc/apt/sources.list.d/tidelines-deb-src.sources
wanted="$(mktemp)"
trap 'rm -f "$wanted"' EXIT
python3 - "$wanted" <<'EOF'
import glob, sys
out = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if path.endswith("tidelines-deb-src.sources"):
        continue
    for stanza in open(path).read().split("\n\n"):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip()] = value.strip()
        if "deb" not in fields.get("Types", "").split():
            continue
        if "debian-archive-keyring" not in fields.get("Signed-By", ""):
            continue
        out.append("\n".join(["Types: deb-src"] + [f"{k}: {v}" for k, v in fields.items() if k != "Types"]))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        words = line.split()
        if words and words[0] == "deb" and "debian" in line and "[" not in words[1]:
            uri, suite, comps = words[1], words[2], " ".join(words[3:])
            out.append(f"Types: deb-src\nURIs: {uri}\nSuites: {suite}\nComponents: {comps}")
open(sys.argv[1], "w").write("\n\n".join(out) + "\n")
EOF
changed=0
if ! cmp -s "$wanted" "$list"; then
    echo "web-setup: adding the deb-src entries ($list)"
    $sudo install -m 644 "$wanted" "$list"
    changed=1
fi

packages=(emscripten chromium chromium-driver python3-selenium dpkg-dev tcl
    desktop-file-utils gzip python3-pil)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ "$changed" = 1 ] || [ ${#missing[@]} -gt 0 ] || ! apt-cache showsrc libsdl2 >/dev/null 2>&1; then
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "web-setup: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q \
        --no-install-recommends "${missing[@]}"
fi
