#!/usr/bin/env bash
# Installs the packages, builds, and runs every test through CTest: the store tests (and every
# other test registered for both backends) once on SQLite and once, with the suffix ".pg", on a
# private PostgreSQL server started for this run. The other checks CI runs (format, layers,
# translations, the core under sanitizers, fuzzing, clang-tidy) are in scripts/check.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh
source scripts/pg-test-server.sh
kestrin_pg_start
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
