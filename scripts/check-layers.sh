#!/usr/bin/env bash
# Fails when a source folder includes a header of another folder on its own layer or above it,
# or when a folder that holds program sources has no layer. The layers are read from the layer
# table of docs/architecture.md (the "layer" column; 1 is the bottom).
set -euo pipefail
cd "$(dirname "$0")/.."
table=docs/architecture.md
# Folders of sources that are not part of the program, and so have no layer.
outside_layers=" tests tools bench fuzz "
declare -A layer
while read -r folder number; do
    layer[$folder]=$number
done < <(bash scripts/layer-folders.sh)
if [ "${#layer[@]}" -eq 0 ]; then
    echo "check-layers: no layers found in the layer table of $table" >&2
    exit 1
fi
status=0
while read -r folder; do
    if [ -z "${layer[$folder]:-}" ] && [[ "$outside_layers" != *" $folder "* ]]; then
        echo "check-layers: $folder/ holds sources but has no layer in $table" >&2
        status=1
    fi
done < <(git ls-files '*.cpp' '*.h' | sed -n -E 's#^([a-z]+)/.*#\1#p' | sort -u)
for folder in "${!layer[@]}"; do
    while IFS=: read -r file line target; do
        [ "$target" = "$folder" ] && continue
        [ -z "${layer[$target]:-}" ] && continue
        if [ "${layer[$target]}" -ge "${layer[$folder]}" ]; then
            echo "$file:$line: $folder/ (layer ${layer[$folder]}) includes $target/ (layer ${layer[$target]})" >&2
            status=1
        fi
    done < <(git ls-files "$folder/*.cpp" "$folder/*.h" |
             xargs -r grep -H -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' |
             sed -E 's/#[[:space:]]*include[[:space:]]*"([a-z]+)\//\1/; s/:[[:space:]]+/:/')
done
exit $status
