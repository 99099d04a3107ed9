#!/usr/bin/env bash
# Installs the packages, builds Kestrin and runs it on a demo working folder (demo/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
mkdir -p demo
cp schema/KESTRIN.DBT demo/KESTRIN.DBT
./build/app/kestrin upgrade-schema --workdir demo
./build/app/kestrin upgrade-schema --workdir demo --schema schema/BOOKS.DBT
echo "Demo working folder: $(pwd)/demo"
