#!/usr/bin/env bash
# The main job: builds, then runs the demo host: it opens the embedded demo database (made in
# the user's data folder on the first run), binds the plug-in and opens report R206.
# Arguments go to zelta-host (--db PATH, --language 1|2|3, --company N, --user NAME,
# --modeless). Without a display it runs under a virtual one and closes the report by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only what the demo runs: the host, the plug-in, the demo-data generator and the dialect's
# extension for --odbc over SQLite; tests and benchmarks wait for scripts/test.sh.
ZELTA_TARGETS="zelta-host r206 zelta-demo-db zelta_oracle" bash scripts/build.sh build
# Numbers and dates follow the process's regional settings. A machine without Brazilian ones
# (Debian's default C.UTF-8) would show 4,724.420; the demo runs with Brazilian settings unless
# the user's environment names a locale of its own. Qt reads LANG without a generated locale.
own_locale=""
for setting in "${LC_ALL:-}" "${LC_NUMERIC:-}" "${LC_TIME:-}" "${LANG:-}"; do
    case "$setting" in
    "" | C | C.UTF-8 | C.utf8 | POSIX) ;;
    *) own_locale=$setting ;;
    esac
done
if [ -z "$own_locale" ]; then
    unset LC_ALL LC_NUMERIC LC_TIME
    export LANG=pt_BR.UTF-8
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Sem tela gráfica: executando sob xvfb-run; o relatório fecha sozinho após 10 s." >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/zelta-host --close-after 10 "$@"
fi
exec build/bin/zelta-host "$@"
