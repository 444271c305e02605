#!/usr/bin/env bash
# The naming rules of docs/NAMING.md (.clang-tidy, readability-identifier-naming) over every
# source file of src/, host/, hostdb/ and tools/, in parallel, with the system's own names of
# docs/system-names.txt allowed. Needs a configured and built tree for its compile commands.
#   bash scripts/check-naming.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$PWD
if [[ ! -f "$build/compile_commands.json" ]]; then
    echo "check-naming: $build/compile_commands.json não existe; compile a árvore antes." >&2
    exit 2
fi
# One alternation of the allowed names, whole names only.
names=$(grep -v '^\s*\(#\|$\)' docs/system-names.txt | tr -d ' \t' | paste -sd '|')
config=$(grep -v '^\s*#' .clang-tidy)
for kind in Namespace Class Struct Enum Function Method PrivateMember Parameter LocalVariable \
    ConstexprVariable; do
    config+=$'\n'"  - { key: readability-identifier-naming.${kind}IgnoredRegexp, value: '^(${names})\$' }"
done
mapfile -t files < <(git ls-files 'src/*.cpp' 'host/*.cpp' 'hostdb/*.cpp' 'tools/*.cpp')
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# run-clang-tidy's exit status does not count warnings, and it echoes the configuration: read
# the diagnostics themselves, colours stripped.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -config "$config" \
    -header-filter "^${root}/(src|host|hostdb|tools)/" "${files[@]/#/$root/}" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' >"$out" || true
found=$(grep -E '^/[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$out" | sort -u || true)
if [[ -n "$found" ]]; then
    echo "$found" >&2
    echo "check-naming: $(echo "$found" | wc -l) nomes fora das regras de docs/NAMING.md" \
        "(um nome do próprio sistema vai para docs/system-names.txt)." >&2
    exit 1
fi
echo "check-naming: ${#files[@]} arquivos conferidos."
