#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder on its own layer or above it. The
# layers are read from the layout table of README.md (the "layer" column; 1 is the bottom).
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A layer
while read -r folder number; do
    layer[$folder]=$number
done < <(awk -F'|' '$2 ~ /^ `[a-z]+\/` $/ && $3 ~ /^ [0-9]+ $/ {
    gsub(/[ `\/]/, "", $2); gsub(/ /, "", $3); print $2, $3 }' README.md)
if [ "${#layer[@]}" -eq 0 ]; then
    echo "check-layers: no layers found in the layout table of README.md" >&2
    exit 1
fi
status=0
for folder in "${!layer[@]}"; do
    while IFS=: read -r file line target; do
        [ "$target" = "$folder" ] && continue
        [ -z "${layer[$target]:-}" ] && continue
        if [ "${layer[$target]}" -ge "${layer[$folder]}" ]; then
            echo "$file:$line: $folder/ (layer ${layer[$folder]}) includes $target/ (layer ${layer[$target]})" >&2
            status=1
        fi
    done < <(git ls-files "$folder/*.cpp" "$folder/*.h" |
             xargs -r grep -H -n -o -E '^#include "[a-z]+/' |
             sed -E 's/#include "([a-z]+)\//\1/')
done
exit $status
