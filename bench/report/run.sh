#!/usr/bin/env bash
# bench/report/run.sh [BUILD_DIR] [ROWS...]: the report engine's whole-run benchmark. For each
# row count (default 1000 10000 100000) writes the shipment table to PDF through the engine,
# by direct QPainter drawing on QPdfWriter, and by Chromium printing the same table as HTML;
# one run each, one after the other on this machine, then prints the figures and the ratios.
# Installs Debian's chromium when it is missing: this script only, never the tests or CI.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
rows_list=("$@")
[ ${#rows_list[@]} -gt 0 ] || rows_list=(1000 10000 100000)

cmake --build "$build" --target report_bench >/dev/null
bench="$build/bin/report_bench"
if ! command -v chromium >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

pages_of() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}' | grep . || echo 0; }

# mode rows pages seconds bytes peak_kb. The in-process runs go first, so that none of them
# shares the machine with a browser still winding down.
results=()
# One unmeasured run of each first: the first process after a build meets cold caches.
"$bench" engine 100 "$work/warm.pdf" >/dev/null 2>&1
"$bench" direct 100 "$work/warm.pdf" >/dev/null 2>&1
for rows in "${rows_list[@]}"; do
    for mode in engine direct; do
        line=$("$bench" "$mode" "$rows" "$work/$mode.pdf" 2>/dev/null)
        seconds=$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$line")
        bytes=$(sed -E 's/.*bytes=([0-9]+).*/\1/' <<<"$line")
        peak=$(sed -E 's/.*peak_kb=([0-9]+).*/\1/' <<<"$line")
        results+=("$mode $rows $(pages_of "$work/$mode.pdf") $seconds $bytes $peak")
    done
done
[ "${SKIP_CHROMIUM:-0}" = 1 ] && rows_list_chromium=() || rows_list_chromium=("${rows_list[@]}")
for rows in "${rows_list_chromium[@]}"; do
    "$bench" html "$rows" "$work/table.html" >/dev/null 2>&1
    profile=$(mktemp -d)
    rm -f "$work/chromium.pdf" "$work/time.txt"
    # %e: wall seconds; %M: peak resident kB of the browser process (its renderer is another
    # process, so this understates Chromium's memory). A run that passes the time limit
    # (CHROMIUM_LIMIT seconds, default 3600) counts as failed.
    timeout "${CHROMIUM_LIMIT:-3600}" /usr/bin/time -o "$work/time.txt" -f "%e %M" chromium --headless \
        --no-sandbox --disable-gpu --disable-dev-shm-usage --disable-background-networking \
        --disable-component-update --disable-sync --no-first-run --user-data-dir="$profile" \
        --no-pdf-header-footer --print-to-pdf="$work/chromium.pdf" "file://$work/table.html" \
        >/dev/null 2>&1 || true
    rm -rf "$profile"
    read -r seconds peak < <(tail -1 "$work/time.txt" 2>/dev/null || echo "0 0")
    bytes=$(stat -c %s "$work/chromium.pdf" 2>/dev/null || echo 0)
    results+=("chromium $rows $(pages_of "$work/chromium.pdf") $seconds $bytes $peak")
done

printf '%-9s %7s %6s %9s %9s %11s %9s\n' tool rows pages seconds pages/s bytes/page peak_MB
for r in "${results[@]}"; do
    read -r mode rows pages seconds bytes peak <<<"$r"
    awk -v m="$mode" -v r="$rows" -v p="$pages" -v s="$seconds" -v b="$bytes" -v k="$peak" 'BEGIN {
        printf "%-9s %7d %6d %9.2f %9.1f %11.0f %9.1f\n", m, r, p, s, (s > 0 ? p / s : 0), (p > 0 ? b / p : 0), k / 1024 }'
done
echo
echo "ratios (engine against the others, same row count):"
for rows in "${rows_list[@]}"; do
    get() { for r in "${results[@]}"; do read -r m n p s b k <<<"$r"; [ "$m" = "$1" ] && [ "$n" = "$rows" ] && echo "$p $s $b"; done; }
    read -r ep es eb <<<"$(get engine)"
    read -r dp ds db <<<"$(get direct)"
    read -r cp cs cb <<<"$(get chromium)" || true
    awk -v r="$rows" -v ep="$ep" -v es="$es" -v eb="$eb" -v dp="$dp" -v ds="$ds" -v db="$db" -v cp="$cp" -v cs="$cs" 'BEGIN {
        printf "%7d rows: throughput %.2fx direct, %.1fx chromium; bytes/page %.3fx direct\n", r,
            (ep / es) / (dp / ds), (cs > 0 && cp > 0 ? (ep / es) / (cp / cs) : 0), (eb / ep) / (db / dp) }'
done
