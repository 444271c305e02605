#!/usr/bin/env bash
# Start-up cost of printing: one fresh r206-print process writing a one-page load list of the
# demo database to PDF, against one fresh zsql process running a trivial query on the same
# database, each the median of RUNS runs in the same session, and their ratio.
#   bash bench/reports/r206/run-startup-bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
runs=${2:-15}
bin="$build/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZELTA_SETTINGS="$work/installation.ini" QT_QPA_PLATFORM=offscreen
"$bin/zelta-demo-db" "$work/demo.sqlite" >/dev/null 2>&1

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# Wall seconds of one run of the command, its output thrown away.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

print_s=(); query_s=()
for _ in $(seq "$runs"); do
    # Load list 1001 of company 1: 44 lots, one page.
    print_s+=("$(seconds "$bin/r206-print" --db "$work/demo.sqlite" --user ZELTA --company 1 \
        --load-list 1001 --pdf "$work/r206.pdf")")
    query_s+=("$(seconds "$bin/zsql" "$work/demo.sqlite" -c "select 1 from dual;")")
done
pages=$(pdfinfo "$work/r206.pdf" | awk '/^Pages:/ {print $2}')
ps=$(printf '%s\n' "${print_s[@]}" | median)
qs=$(printf '%s\n' "${query_s[@]}" | median)
printf 'r206-print (%d página): %6.3f s (mediana de %d)\n' "$pages" "$ps" "$runs"
printf 'zsql, consulta trivial: %6.3f s (mediana de %d)\n' "$qs" "$runs"
printf 'razão                 : %6.2fx (meta <= 3,5x)\n' "$(echo "$ps/$qs" | bc -l)"
