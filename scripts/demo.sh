#!/usr/bin/env bash
# The main job: builds, creates the demo host database on first run (in the user's data
# folder) and opens the SQL shell on it. Arguments go to zsql (e.g. -c "select ..." --csv).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
data="${XDG_DATA_HOME:-$HOME/.local/share}/zelta"
db="$data/demo.db"
if [ ! -f "$db" ]; then
    mkdir -p "$data"
    build/bin/zelta-demo-db "$db"
fi
exec build/bin/zsql "$db" "$@"
