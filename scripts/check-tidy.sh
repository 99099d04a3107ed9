#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the program's own sources (not the tests,
# benchmarks or fuzz targets) of a configured and built build folder; fails on any finding.
# Usage: bash scripts/check-tidy.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-tidy: $build/compile_commands.json is missing; configure and build first" >&2
    exit 1
fi
# The program's folders (the layer table of docs/architecture.md) and the tools.
folders="$( (bash scripts/layer-folders.sh | cut -d' ' -f1; echo tools) | paste -sd'|')"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$PWD/($folders)/.*\.cpp$" \
    >"$build/clang-tidy.log" 2>&1 || true
# run-clang-tidy colours its output; the escapes are taken out before looking for findings.
if sed -E 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E '(warning|error): .*\[[a-z]+-' | sort -u; then
    echo "check-tidy: findings above (whole output in $build/clang-tidy.log)" >&2
    exit 1
fi
echo "check-tidy: clean"
