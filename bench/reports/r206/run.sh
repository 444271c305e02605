#!/usr/bin/env bash
# bench/reports/r206/run.sh [BUILD_DIR]: report R206 on a demo database of 1,000,000 boxes in
# 200 load lists plus one wide load list of 5,000 lots (made once and kept in
# BUILD_DIR/bench-r206/). For the wide list (thousands of report lines) it times r206-print
# against the same rows drawn directly with QPainter (three runs each, median), and for the
# regular load list nearest 50 lots and the wide one the time from Visualiza to the first page
# shown.
# Peak memory is each process's own.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
cmake --build "$build" --target r206-print r206_bench zelta-demo-db zsql >/dev/null
bin="$build/bin"
work="$build/bench-r206"
mkdir -p "$work"
db="$work/demo-1m-wide.sqlite"
export QT_QPA_PLATFORM=offscreen
if [ ! -f "$db" ]; then
    echo "criando o banco de demonstração de 1.000.000 caixas em $db ..." >&2
    "$bin/zelta-demo-db" "$db" --lots 1000000 --load-lists 200 --wide-list 5000 --user ZELTA \
        >"$work/demo-1m-wide.txt"
fi

# Load lists by boxes, most first, as "company load-list boxes" lines.
by_boxes() {
    "$bin/zsql" "$db" --csv -c "select r.codigo_empresa, r.sequencial_romaneio,
        count(*) caixas from zelta_ven.romaneio r, zelta_ven.pedido p, zelta_ven.item_pedido ip,
        zelta_ven.item_pedido_lote il where p.sequencial_romaneio = r.sequencial_romaneio
        and ip.sequencial_pedido = p.sequencial_pedido
        and il.sequencial_item_pedido = ip.sequencial_item_pedido
        and r.codigo_empresa in (select codigo_empresa from zelta.usuario_empresa
                                  where usuario = 'ZELTA')
        group by r.codigo_empresa, r.sequencial_romaneio
        order by count(*) desc;" | tail -n +2 | tr -d '\r' | tr ',' ' '
}
report_lines() {
    "$bin/r206_bench" direct "$db" "$1" "$2" "$work/direct.pdf" | sed -E 's/.*rows=([0-9]+).*/\1/'
}
# "company load-list lines" of the regular load list whose report is nearest $1 lines, among
# the dozen with most boxes after the wide one (a regular list has up to 72 lots).
nearest_lines() {
    local best="" best_d=999999 c l b n d
    while read -r c l b; do
        n=$(report_lines "$c" "$l")
        d=$((n > $1 ? n - $1 : $1 - n))
        if [ "$d" -lt "$best_d" ]; then best="$c $l $n"; best_d=$d; fi
    done < <(by_boxes | sed -n '2,13p')
    echo "$best"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# "  empresa C, DD/MM/YYYY, romaneio N (B lotes): romaneio largo: ..."
read -r company big <<<"$(sed -nE 's/^ *empresa ([0-9]+), [0-9/]+, romaneio ([0-9]+) .*romaneio largo.*/\1 \2/p' \
    "$work/demo-1m-wide.txt")"
lines_big=$(report_lines "$company" "$big")
read -r company_small small lines_small <<<"$(nearest_lines 50)"
echo "romaneio $big (empresa $company): $lines_big linhas de lote;" \
    "romaneio $small (empresa $company_small): $lines_small linhas"

engine_s=(); direct_s=(); engine_kb=(); direct_kb=()
for i in 1 2 3; do
    /usr/bin/time -o "$work/time.txt" -f "%e %M" "$bin/r206-print" --db "$db" --user ZELTA \
        --company "$company" --load-list "$big" --pdf "$work/engine.pdf" 2>/dev/null
    read -r s kb <"$work/time.txt"; engine_s+=("$s"); engine_kb+=("$kb")
    /usr/bin/time -o "$work/time.txt" -f "%e %M" "$bin/r206_bench" direct "$db" "$company" \
        "$big" "$work/direct.pdf" >"$work/direct.txt"
    read -r s kb <"$work/time.txt"; direct_s+=("$s"); direct_kb+=("$kb")
done
pages=$(pdfinfo "$work/engine.pdf" | awk '/^Pages:/ {print $2}')
direct_pages=$(pdfinfo "$work/direct.pdf" | awk '/^Pages:/ {print $2}')
es=$(printf '%s\n' "${engine_s[@]}" | median); ds=$(printf '%s\n' "${direct_s[@]}" | median)
ek=$(printf '%s\n' "${engine_kb[@]}" | median); dk=$(printf '%s\n' "${direct_kb[@]}" | median)
printf 'r206-print : %6.2f s  %4d páginas  pico %6.1f MB\n' "$es" "$pages" "$(echo "$ek/1024" | bc -l)"
printf 'direto     : %6.2f s  %4d páginas  pico %6.1f MB\n' "$ds" "$direct_pages" "$(echo "$dk/1024" | bc -l)"
printf 'razão      : %6.2fx o desenho direto (meta <= 1,3x)\n' "$(echo "$es/$ds" | bc -l)"

for target in "$company_small $small $lines_small" "$company $big $lines_big"; do
    read -r c l n <<<"$target"
    times=()
    for i in 1 2 3 4 5; do
        line=$("$bin/r206_bench" first-page "$db" "$c" "$l")
        times+=("$(sed -E 's/.*ms=([0-9.]+).*/\1/' <<<"$line")")
    done
    printf 'Visualiza -> 1a página, %5d linhas: %7.1f ms (mediana de 5; meta < 300 ms)\n' \
        "$n" "$(printf '%s\n' "${times[@]}" | median)"
done
