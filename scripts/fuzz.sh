#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the fuzz targets with clang in build-fuzz and
# runs each for SECONDS (default 60) over its committed seed corpus in
# fuzz/corpus/.  New inputs go to a scratch corpus, not into the committed
# one; a failing input is written to build-fuzz/ and ends the script with
# an error.  Each target reports its runs (and the program target its keys
# per second) at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${QM_JOBS:-4}

CC=clang CXX=clang++ scripts/configure.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQM_FUZZ=ON -DQM_BUILD_TESTS=OFF -DQM_WERROR=ON
cmake --build build-fuzz -j "$jobs" --target program_fuzz report_fuzz

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in program report; do
    mkdir -p "$scratch/$target"
    echo "== ${target}_fuzz for ${seconds} s"
    status=0
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt" \
        build-fuzz/${target}_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=20 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/${target}-" \
        "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1 || status=$?
    grep -E '^(Done|stat::number_of_executed_units|program_fuzz:|report_fuzz:)' \
        "$scratch/$target.log" || true
    if [[ $status -ne 0 ]]; then
        tail -40 "$scratch/$target.log" >&2
        echo "${target}_fuzz found a fault (the input is in build-fuzz/)" >&2
        exit 1
    fi
done
