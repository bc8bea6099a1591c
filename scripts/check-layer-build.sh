#!/usr/bin/env bash
# check-layer-build.sh BUILD_DIR PLANTED_DIR: each file LAYER.cpp in
# PLANTED_DIR belongs to that layer and includes a header of a layer it may
# not use; building it (target planted_LAYER) must fail because that header
# cannot be found.  Fails when any such build succeeds or fails otherwise.
set -euo pipefail
build=$1
planted=$2
faults=0
for file in "$planted"/*.cpp; do
    layer=$(basename "$file" .cpp)
    header=$(sed -n 's/^#include "\(.*\)"$/\1/p' "$file" | head -n 1)
    status=0
    output=$(cmake --build "$build" --target "planted_$layer" 2>&1) || status=$?
    if [[ $status -eq 0 ]]; then
        echo "layer $layer: including \"$header\" was built" >&2
        faults=$((faults + 1))
    elif grep -qE "$header(: No such file or directory|' file not found)" <<<"$output"; then
        echo "layer $layer: the build refuses \"$header\""
    else
        echo "layer $layer: the build failed for another reason:" >&2
        echo "$output" | tail -n 20 >&2
        faults=$((faults + 1))
    fi
done
if ((faults > 0)); then
    echo "check-layer-build: $faults layer(s) not kept apart by the build" >&2
    exit 1
fi
echo "check-layer-build: every layer's build refuses a forbidden include"
