#!/usr/bin/env bash
# bench/platform/db/odbc/run-postgres.sh [BUILD_DIR] [ROWS] [RUNS]: 1,000,000 rows x 10
# columns from a scratch PostgreSQL 15 cluster (started and stopped by the program, as the
# tests do) through the ODBC driver, against psql copying the same rows to /dev/null.
# Goal: the driver at most 1.5x psql.
set -euo pipefail
cd "$(dirname "$0")/../../../.."
build=${1:-build}
cmake --build "$build" --target zelta-bench-odbc-postgres >/dev/null
"$build/bin/zelta-bench-odbc-postgres" "${2:-1000000}" "${3:-3}"
