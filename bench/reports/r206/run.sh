#!/usr/bin/env bash
# bench/reports/r206/run.sh [BUILD_DIR]: report R206 on a demo database of 1,000,000 lots
# (made once and kept in BUILD_DIR/bench-r206/). For the load list nearest 5,000 lots it times
# r206-print against the same rows drawn directly with QPainter (three runs each, median), and
# for the load lists nearest 50 and 5,000 lots the time from Visualiza to the first page shown.
# Peak memory is each process's own.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
cmake --build "$build" --target r206-print r206_bench zelta-demo-db zsql >/dev/null
bin="$build/bin"
work="$build/bench-r206"
mkdir -p "$work"
db="$work/demo-1m.sqlite"
export QT_QPA_PLATFORM=offscreen
if [ ! -f "$db" ]; then
    echo "criando o banco de demonstração de 1.000.000 lotes em $db ..." >&2
    "$bin/zelta-demo-db" "$db" --lots 1000000 --load-lists 200 --user ZELTA >/dev/null
fi

# company;load list;lots of the load list nearest the given number of lots.
nearest() {
    "$bin/zsql" "$db" --csv -c "select * from (select r.codigo_empresa, r.sequencial_romaneio,
        count(*) lotes from zelta_ven.romaneio r, zelta_ven.pedido p, zelta_ven.item_pedido ip,
        zelta_ven.item_pedido_lote il where p.sequencial_romaneio = r.sequencial_romaneio
        and ip.sequencial_pedido = p.sequencial_pedido
        and il.sequencial_item_pedido = ip.sequencial_item_pedido
        group by r.codigo_empresa, r.sequencial_romaneio
        order by abs(count(*) - $1)) where rownum = 1;" | tail -1 | tr -d '\r' | tr ',' ' '
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

read -r company big lots_big <<<"$(nearest 5000)"
read -r company_small small lots_small <<<"$(nearest 50)"
echo "romaneio $big (empresa $company): $lots_big lotes; romaneio $small (empresa $company_small): $lots_small lotes"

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

for target in "$company_small $small $lots_small" "$company $big $lots_big"; do
    read -r c l n <<<"$target"
    times=()
    for i in 1 2 3 4 5; do
        line=$("$bin/r206_bench" first-page "$db" "$c" "$l")
        times+=("$(sed -E 's/.*ms=([0-9.]+).*/\1/' <<<"$line")")
    done
    printf 'Visualiza -> 1a página, %5d lotes: %7.1f ms (mediana de 5; meta < 300 ms)\n' \
        "$n" "$(printf '%s\n' "${times[@]}" | median)"
done
