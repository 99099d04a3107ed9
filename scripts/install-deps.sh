#!/usr/bin/env bash
# Installs every Debian package Kestrin needs to build, test, benchmark and run its demo.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev \
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev sqlite3 \
  qt6-httpserver-dev qt6-websockets-dev libqt6opengl6-dev \
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  postgresql postgresql-client \
  xvfb xauth openssl ca-certificates
