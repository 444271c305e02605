#!/usr/bin/env bash
# bench/platform/db/postgres/run-fetch.sh [BUILD_DIR] [ROWS] [RUNS]: 1,000,000 rows x 10
# columns from a scratch PostgreSQL 15 cluster (started and stopped by the program, as the
# tests do) through the native driver and through ODBC, in one run beside psql copying the
# same rows to /dev/null; then the cost of the savepoint that guards each statement inside a
# transaction. Goal: the native driver at most 1.2x psql.
set -euo pipefail
cd "$(dirname "$0")/../../../.."
build=${1:-build}
cmake --build "$build" --target zelta-bench-postgres >/dev/null
"$build/bin/zelta-bench-postgres" "${2:-1000000}" "${3:-3}"
