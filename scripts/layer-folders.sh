#!/usr/bin/env bash
# Prints the program's source folders with their layers, "folder layer" a line, as the layer
# table of docs/architecture.md gives them (the rows with a number in the "layer" column).
set -euo pipefail
cd "$(dirname "$0")/.."
awk -F'|' '$2 ~ /^ `[a-z]+\/` $/ && $3 ~ /^ [0-9]+ $/ {
    gsub(/[ `\/]/, "", $2); gsub(/ /, "", $3); print $2, $3 }' docs/architecture.md
