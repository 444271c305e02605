#!/usr/bin/env bash
# bench/tools/zsql/run-stream-bench.sh [BUILD_DIR] [ROWS]: zsql --csv of 2,000,000 rows (ROWS,
# rounded up to thousands) of five columns (number, text, decimal, date, text) on the embedded
# database, and on a scratch PostgreSQL 15 cluster (made and stopped here, as the tests do)
# through ODBC and through the native driver. For each: seconds to the first data line, seconds
# to the end, and the peak resident memory of zsql (/usr/bin/time -v). Goal: the first line
# within a second and memory that does not grow with the rows. A path this build cannot open
# shows as "n/d".
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
rows=${2:-2000000}
zsql="$(cd "$build" && pwd)/bin/zsql"
pgbin=/usr/lib/postgresql/15/bin
odbcDriver=/usr/lib/$(gcc -print-multiarch)/odbc/psqlodbcw.so
cmake --build "$build" --target zsql >/dev/null

work=$(mktemp -d)
cluster=""
cleanup() {
    if [[ -n "$cluster" ]]; then
        asServer "$pgbin/pg_ctl" stop -D "$cluster/data" -m fast -w >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
export ZELTA_SETTINGS="$work/none.ini" ZELTA_DB_USER=zelta
unset ZELTA_DB_PASSWORD ZELTA_DB_SERVER ZELTA_DB_DRIVER

# initdb refuses root: as root the cluster belongs to postgres.
asServer() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# LABEL QUERY ZSQL-ARGUMENTS...: one line of figures.
measure() {
    local label=$1 query=$2
    shift 2
    local start end
    start=$(date +%s.%N)
    if ! /usr/bin/time -v -o "$work/time.txt" "$zsql" "$@" --csv -c "$query" 2>"$work/err.txt" |
        { IFS= read -r _ && IFS= read -r _ && date +%s.%N >"$work/first" && wc -l >"$work/lines"; }; then
        printf '%-28s %12s %10s %10s %12s\n' "$label" n/d n/d n/d n/d
        head -c 300 "$work/err.txt" >&2
        return
    fi
    end=$(date +%s.%N)
    local lines rss
    lines=$(($(cat "$work/lines") + 1))
    rss=$(awk -F': *' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$work/time.txt")
    printf '%-28s %12d %10.3f %10.3f %12s\n' "$label" "$lines" \
        "$(awk -v s="$start" -v f="$(cat "$work/first")" 'BEGIN { print f - s }')" \
        "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" "$rss"
}

# Rows of a join of two small generated tables: the dialect's CONNECT BY generator is slow
# past some tens of thousands of levels.
db="$work/lotes.sqlite"
thousands=$(((rows + 999) / 1000))
"$zsql" "$db" --create --autocommit >/dev/null <<SQL
create table k (n number(10));
insert into k select level from dual connect by level <= $((thousands > 1000 ? thousands : 1000));
create table lotes (id number(10), nome varchar2(40), valor number(12,2), data date,
  obs varchar2(60));
insert into lotes select (a.n - 1) * 1000 + b.n, 'Lote ' || ((a.n - 1) * 1000 + b.n),
  ((a.n - 1) * 1000 + b.n) * 1.25, to_date('01/01/2024', 'DD/MM/YYYY') + mod(b.n, 365),
  'Observação do lote ' || ((a.n - 1) * 1000 + b.n)
  from k a, k b where a.n <= $thousands and b.n <= 1000;
SQL

cluster="$work/pg"
mkdir -p "$cluster"
if [[ $(id -u) -eq 0 ]]; then
    chmod 711 "$work" # postgres passes through to its own folder
    chown postgres "$cluster"
fi
asServer "$pgbin/initdb" -D "$cluster/data" -U zelta -A trust -E UTF8 --no-locale -N >/dev/null
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
asServer "$pgbin/pg_ctl" start -D "$cluster/data" -w -l "$cluster/log" \
    -o "-p $port -k $cluster -c listen_addresses=127.0.0.1 -c fsync=off" >/dev/null
psql -q -h 127.0.0.1 -p "$port" -U zelta -d postgres -c "create table lotes as select g as id,
  'Lote ' || g as nome, (g * 1.25)::numeric(12,2) as valor, date '2024-01-01' + g % 365 as data,
  'Observação do lote ' || g as obs from generate_series(1, $((thousands * 1000))) g" >/dev/null

query="select id, nome, valor, data, obs from lotes"
printf '%-28s %12s %10s %10s %12s\n' path lines "first (s)" "all (s)" "peak (MiB)"
measure "embedded" "$query" "$db"
measure "PostgreSQL through ODBC" "$query" \
    --odbc "Driver=$odbcDriver;Server=127.0.0.1;Port=$port;Database=postgres"
measure "PostgreSQL (native)" "$query" --postgres "host=127.0.0.1 port=$port dbname=postgres"

# The workbook streams too: the first 1,000,000 rows (a worksheet holds 1,048,575), to the end.
if /usr/bin/time -f '%e %M' -o "$work/time.txt" "$zsql" "$db" -c "$query where id <= 1000000" \
    --xlsx "$work/lotes.xlsx" 2>"$work/err.txt"; then
    read -r seconds kb <"$work/time.txt"
    printf '%-28s %12d %10s %10.3f %12.0f\n' "embedded, --xlsx" 1000000 - "$seconds" \
        "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')"
else
    printf '%-28s %12s %10s %10s %12s\n' "embedded, --xlsx" n/d n/d n/d n/d
    head -c 300 "$work/err.txt" >&2
fi
