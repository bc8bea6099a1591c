#!/usr/bin/env bash
# configure.sh BUILD_DIR [cmake options...]: configures a build directory
# once, with Ninja when it is there.
set -euo pipefail
dir=$1
shift
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$(dirname "$0")/.." -B "$dir" "${generator[@]}" "$@" >/dev/null
fi
