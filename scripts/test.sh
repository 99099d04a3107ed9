#!/usr/bin/env bash
# Installs the packages, builds, and runs every test through CTest: the store tests (and every
# other test registered for both backends) once on SQLite and once, with the suffix ".pg", on a
# private PostgreSQL server started for this run.
# In CI (CI=true) it first checks the format and that no folder includes a higher layer (README,
# "Layout"), then proves, with clang, that the core builds and passes its tests without the
# windows (-DKESTRIN_WIDGETS=OFF), under AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every fuzz target for a bounded time (scripts/fuzz.sh); the whole project is then built
# with GCC and its sources checked with the clang-tidy checks of .clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
if [ "${CI:-}" = "true" ]; then
    bash scripts/check-format.sh
    bash scripts/check-layers.sh
    bash scripts/check-plain-text.sh
    cmake -S . -B build-core -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_WERROR=ON \
        -DKESTRIN_WIDGETS=OFF -DKESTRIN_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ \
        -DKESTRIN_SANITIZE=ON -DKESTRIN_FUZZ=ON
    cmake --build build-core --parallel "$(nproc)"
    # Leaks are not checked: Qt keeps some of its objects until the process ends.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-core --output-on-failure --timeout 600 -j "$(nproc)" -E '\.pg$|^package$'
    ASAN_OPTIONS=detect_leaks=0 bash scripts/fuzz.sh build-core
fi
bash scripts/build.sh
if [ "${CI:-}" = "true" ]; then
    bash scripts/check-tidy.sh build
fi
source scripts/pg-test-server.sh
kestrin_pg_start
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
