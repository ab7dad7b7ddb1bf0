#!/usr/bin/env bash
# Runs one libFuzzer harness for a number of seconds:  scripts/fuzz.sh TARGET SECONDS
# TARGET is nrbf, json, levels, preferences or recording. Builds the clang fuzz tree in
# build/fuzz (once), starts from the seeds in fuzz/corpus/TARGET and keeps what it
# learns in build/fuzz/work/TARGET; a crash input is written to
# build/fuzz/crashes/TARGET/: copy it into fuzz/corpus/TARGET/ and fix the fault, so
# the tests replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (TARGET: nrbf, json, levels, preferences, recording)" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
if [ ! -d "fuzz/corpus/$target" ]; then
  echo "fuzz.sh: no harness '$target' (no fuzz/corpus/$target)" >&2
  exit 2
fi
bash scripts/setup.sh
build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTIDELINES_FUZZ=ON -DTIDELINES_TESTS=OFF -DTIDELINES_BENCH=OFF
fi
cmake --build "$build" --target "fuzz_$target" -j "${FUZZ_JOBS:-6}"
mkdir -p "$build/work/$target" "$build/crashes/$target"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/fuzz_$target" "$build/work/$target" "fuzz/corpus/$target" \
  -max_total_time="$seconds" -artifact_prefix="$build/crashes/$target/" \
  -print_final_stats=1 "$@"
