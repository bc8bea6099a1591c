#!/usr/bin/env bash
# fuzz.sh [SECONDS [JOBS [TARGET...]]]: builds the fuzz targets with clang
# in build-fuzz and runs each TARGET (program and report by default) for
# SECONDS (default 60) over its committed seed corpus in fuzz/corpus/, in
# JOBS parallel fuzzing processes (default 1).  New inputs go to a scratch
# corpus, not into the committed one; a failing input is written to
# build-fuzz/ and ends the script with an error.  Each target reports its
# runs (and the program target its keys per second) at the end, per job.
#
#   scripts/fuzz.sh                     each target for a minute
#   scripts/fuzz.sh 1200 4 program      the program target, 20 minutes, 4 jobs
#
# QM_JOBS sets the build's parallel jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
fuzz_jobs=${2:-1}
shift $(($# > 2 ? 2 : $#))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(program report)
build_jobs=${QM_JOBS:-4}
for n in "$seconds" "$fuzz_jobs"; do
    if ! [[ $n =~ ^[1-9][0-9]*$ ]]; then
        echo "usage: scripts/fuzz.sh [SECONDS [JOBS [TARGET...]]] (whole numbers above 0)" >&2
        exit 2
    fi
done
for target in "${targets[@]}"; do
    if [[ ! -f fuzz/${target}_fuzz.cpp ]]; then
        echo "fuzz.sh: no fuzz target \"$target\" (fuzz/${target}_fuzz.cpp)" >&2
        exit 2
    fi
done

CC=clang CXX=clang++ scripts/configure.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQM_FUZZ=ON -DQM_BUILD_TESTS=OFF -DQM_WERROR=ON
cmake --build build-fuzz -j "$build_jobs" --target "${targets[@]/%/_fuzz}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
    mkdir -p "$scratch/$target" "$scratch/$target-logs"
    echo "== ${target}_fuzz for ${seconds} s, ${fuzz_jobs} job(s)"
    options=(-max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=4096
             -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/${target}-")
    # Several jobs write one log each (fuzz-N.log) in the working directory.
    [[ $fuzz_jobs -gt 1 ]] && options+=(-jobs="$fuzz_jobs" -workers="$fuzz_jobs")
    status=0
    (cd "$scratch/$target-logs" &&
        LSAN_OPTIONS="suppressions=$OLDPWD/scripts/lsan-suppressions.txt" \
            "$OLDPWD/build-fuzz/${target}_fuzz" "${options[@]}" \
            "$scratch/$target" "$OLDPWD/fuzz/corpus/$target" >"$scratch/$target.log" 2>&1) ||
        status=$?
    logs=("$scratch/$target.log")
    [[ $fuzz_jobs -gt 1 ]] && logs=("$scratch/$target-logs"/fuzz-*.log)
    for log in "${logs[@]}"; do
        grep -hE '^(Done|stat::number_of_executed_units|program_fuzz:|report_fuzz:)' "$log" || true
    done
    # A job that ends early (a crash, a timeout, memory) leaves its reason
    # in its log even when the other jobs end well.
    if [[ $status -eq 0 ]] && grep -qlE '^(==[0-9]+== ?ERROR|SUMMARY: |.*ALARM: working on the last Unit)' \
            "${logs[@]}"; then
        status=1
    fi
    if [[ $status -ne 0 ]]; then
        for log in "${logs[@]}"; do tail -40 "$log" >&2; done
        echo "${target}_fuzz found a fault (the input is in build-fuzz/)" >&2
        exit 1
    fi
done
