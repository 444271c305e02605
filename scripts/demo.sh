#!/usr/bin/env bash
# The main job: builds, then runs the current demo on the embedded default database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
exec build/bin/zdb-smoke "$@"
