#!/usr/bin/env bash
# Long flat statements through zsql: UNION ALL of N branches and an OR run of N equalities on a
# table column, at growing N. The time should grow with N, not with its square: each figure is
# the best of three runs, and the last column is the time per thousand terms.
#   bash bench/db/run-long-statement-bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/long.sqlite"
"$build/bin/zsql" "$db" --create --autocommit -c "create table t.k (x number)" >/dev/null

unionAll() { # N
    awk -v n="$1" 'BEGIN { printf "select count(*) from ("; for (i = 0; i < n; i++) \
        printf "%sselect %d x from dual", (i ? " union all " : ""), i; print ")" }'
}
orRun() { # N
    awk -v n="$1" 'BEGIN { printf "select count(*) from t.k where "; for (i = 0; i < n; i++) \
        printf "%sx = %d", (i ? " or " : ""), i; print "" }'
}
best() { # FILE: seconds, best of three
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$build/bin/zsql" "$db" --csv <"$1" >/dev/null
        end=$(date +%s.%N)
        best=$(awk -v a="$best" -v s="$start" -v e="$end" \
            'BEGIN { t = e - s; if (a == "" || t < a) a = t; printf "%.3f", a }')
    done
    echo "$best"
}
printf '%-10s %8s %10s %18s\n' form terms seconds "s per 1000 terms"
for form in unionAll orRun; do
    for n in 5000 10000 20000 40000; do
        "$form" "$n" >"$work/q.sql"
        s=$(best "$work/q.sql")
        printf '%-10s %8d %10s %18s\n' "$form" "$n" "$s" "$(awk -v s="$s" -v n="$n" \
            'BEGIN { printf "%.4f", s * 1000 / n }')"
    done
done
