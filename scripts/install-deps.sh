#!/usr/bin/env bash
# Installs every Debian package Kestrin needs to build, test, benchmark and run its demo.
# Where every one of them is installed already, it says so and asks apt-get for nothing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev sqlite3
  qt6-httpserver-dev qt6-websockets-dev libqt6opengl6-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  postgresql postgresql-client
  xvfb xauth openssl ca-certificates
)
installed=$(dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null |
            grep -c '^install ok installed$' || true)
if [ "$installed" -eq "${#packages[@]}" ]; then
    echo "install-deps: every package Kestrin needs is installed"
    exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${packages[@]}"
