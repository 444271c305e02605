#!/usr/bin/env bash
# Spreadsheet export benchmark: a query of ROWS x 10 columns (numbers, texts, dates) written
# to a workbook by zsql --xlsx (the export writer), against LibreOffice converting the same
# rows from CSV to xlsx headless, in one run. Prints wall time and peak resident memory of
# each, zsql --csv (which also makes the CSV LibreOffice reads) for reference, and the size of
# the worksheet inside the workbook: a peak below it shows the rows were streamed to disk,
# not held (zsql's peak includes the query's fetched rows).
#   bash bench/forms/run-export-bench.sh [BUILD_DIR] [ROWS...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10000 100000)
zsql="$build/bin/zsql"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

office=$(command -v soffice || command -v libreoffice || true)

# "label seconds peak-MiB" of one command, from GNU time.
measure() {
    local label=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
        echo "$label failed:" >&2
        cat "$work/err" >&2
        return 1
    }
    read -r seconds kib <"$work/time"
    printf '%-28s %8.2f s %8.1f MiB\n' "$label" "$seconds" "$(echo "$kib / 1024" | bc -l)"
}

if [ -n "$office" ]; then
    # The first run of an office profile sets it up; that is not part of a conversion.
    printf 'A,B\n1,2\n' >"$work/warm.csv"
    "$office" "-env:UserInstallation=file://$work/profile" --headless --convert-to xlsx \
        --outdir "$work/office" "$work/warm.csv" >/dev/null 2>&1
fi

for rows in "${sizes[@]}"; do
    db="$work/bench-$rows.db"
    sqlite3 "$db" <<SQL
CREATE TABLE T (C1 NUMBER, C2 NUMBER, C3 VARCHAR2(40), C4 DATE, C5 NUMBER,
                C6 VARCHAR2(40), C7 NUMBER, C8 DATE, C9 VARCHAR2(40), C10 NUMBER);
WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < $rows)
INSERT INTO T SELECT x, x * 1.5, 'LOTE ' || x, 45000 + x % 3650, x % 97,
                     'Frigorífico ' || (x % 13), -x / 7.0, 45000.5 + x % 365, 'SIF ' || (x % 999),
                     x * 0.001 FROM n;
SQL
    query="SELECT C1, C2, C3, C4, C5, C6, C7, C8, C9, C10 FROM T"
    echo "== $rows rows x 10 columns"
    measure "zsql --csv" "$zsql" "$db" -c "$query" --csv
    measure "zsql --xlsx" "$zsql" "$db" -c "$query" --xlsx "$work/out-$rows.xlsx"
    unzip -l "$work/out-$rows.xlsx" xl/worksheets/sheet1.xml |
        awk 'NR == 4 { printf "%-28s %21.1f MiB\n", "  worksheet XML, unpacked", $1 / 1048576 }'
    if [ -n "$office" ]; then
        "$zsql" "$db" -c "$query" --csv >"$work/data-$rows.csv"
        measure "LibreOffice csv -> xlsx" "$office" "-env:UserInstallation=file://$work/profile" \
            --headless --convert-to xlsx --outdir "$work/office" "$work/data-$rows.csv"
    else
        echo "LibreOffice not installed (Debian's libreoffice-calc): no comparison"
    fi
done
