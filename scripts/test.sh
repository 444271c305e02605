#!/usr/bin/env bash
# The whole test suite: a normal build run by ctest, the naming check over its compile
# commands, then an ASan + UBSan build run by ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
bash scripts/check-naming.sh build

bash scripts/build.sh build-asan -DZELTA_SANITIZE=ON -DZELTA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ctest --output-on-failure -j "$(nproc)")
