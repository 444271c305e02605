#!/usr/bin/env bash
# Load benchmark of the plug-in on a fresh demo database: dlopen to the return of DBSync,
# median of fresh processes, for a host without Qt and for one with a QApplication.
#   bash bench/frame/run-load-bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZELTA_SETTINGS="$work/installation.ini" QT_QPA_PLATFORM=offscreen
"$build/bin/zelta-demo-db" "$work/demo.sqlite" >/dev/null 2>&1
"$build/bin/zelta-bench-load" "$build/lib/libr206.so" "$work/demo.sqlite" "$runs"
"$build/bin/zelta-bench-load" "$build/lib/libr206.so" "$work/demo.sqlite" "$runs" --qt-host
