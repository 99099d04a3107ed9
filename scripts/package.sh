#!/usr/bin/env bash
# Installs the packages, builds Kestrin and makes its Debian package in build/ (kestrin_*.deb):
# the program, the desktop entry and icon, the systemd unit, the schema file and the README.
#   sudo apt install ./build/kestrin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && cpack -G DEB)
ls -l build/kestrin_*.deb
