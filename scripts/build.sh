#!/usr/bin/env bash
# scripts/build.sh [BUILD_DIR] [cmake options...]: configures (once) and builds everything, or
# only the targets named in ZELTA_TARGETS (blank-separated).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
fi
targets=()
for t in ${ZELTA_TARGETS:-}; do
    targets+=(--target "$t")
done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
