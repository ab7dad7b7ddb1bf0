#!/usr/bin/env bash
# Cross-builds Tidelines for 64-bit Arm (the phones' processors), runs the whole
# test suite under qemu-aarch64, then checks that headless bot runs print the
# same lines on arm64 as natively. Installs what is missing first. Slow: not
# part of .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
apt_get() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 "$@"
}

bash scripts/setup.sh

# The cross compiler and emulator, and the arm64 builds of the libraries that
# scripts/setup.sh installs natively (header-only ones are shared).
packages=(
  crossbuild-essential-arm64 qemu-user
  libsdl2-dev:arm64 libgles-dev:arm64 libegl-dev:arm64 libbullet-dev:arm64
  libegl-mesa0:arm64 libgl1-mesa-dri:arm64 libgles2:arm64
  libsqlite3-dev:arm64 libstb-dev:arm64 libfmt-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 librecast-dev:arm64
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
  echo "test-arm64: installing ${missing[*]}"
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
# Mesa's llvmpipe compiles its shaders with LLVM at run time, which never
# finishes under qemu-user; softpipe draws the same pictures without a JIT.
export GALLIUM_DRIVER=softpipe
# The arm64 test preset leaves out what qemu-user cannot host: death tests
# (gtest re-executes the test binary, which the kernel cannot run without a
# binfmt handler), the window tests (an emulated SDL talking to Xvfb) and
# the drawn steady-battle run (600 frames at 1080 x 1920 in softpipe under
# qemu outlast any timeout; its undrawn twin still runs).
cmake --preset arm64
cmake --build --preset arm64 -j "$jobs"
ctest --preset arm64 -j "$jobs"

# The same seeds must give the same lines on both machines. Only the summary's
# wall time may differ.
cmake --preset release >/dev/null
cmake --build --preset release --target tidelines -j "$jobs"
emulator=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for seed in 1 2 3; do
  for run in native arm64; do
    data="$work/data-$run-$seed"
    mkdir -p "$data"
    if [ "$run" = native ]; then
      cmd=(./build/release/content/tidelines)
    else
      cmd=("${emulator[@]}" ./build/arm64/content/tidelines)
    fi
    "${cmd[@]}" --headless --bot --levels 5 --seed "$seed" --data-dir "$data" 2>/dev/null |
      sed 's/ wall_time=[^ ]*//' >"$work/$run-$seed.txt"
  done
  if cmp -s "$work/native-$seed.txt" "$work/arm64-$seed.txt"; then
    echo "test-arm64: seed $seed: the bot's $(wc -l <"$work/native-$seed.txt") lines are the same on arm64"
  else
    echo "test-arm64: seed $seed: the arm64 run printed other lines than the native one:"
    diff "$work/native-$seed.txt" "$work/arm64-$seed.txt" || true
    status=1
  fi
done
exit $status
