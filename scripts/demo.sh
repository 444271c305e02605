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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Sem tela gráfica: executando sob xvfb-run; o relatório fecha sozinho após 10 s." >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/zelta-host --close-after 10 "$@"
fi
exec build/bin/zelta-host "$@"
