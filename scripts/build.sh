#!/usr/bin/env bash
# Configures and builds Kestrin in build/ (Release with debug info, Ninja).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_WERROR=ON "$@"
cmake --build build --parallel "$(nproc)"
