#!/usr/bin/env bash
# Checks the include edges between the layers, builds Quillmark with
# warnings as errors and runs every test, runs each fuzz target for a
# minute over its seed corpus (scripts/fuzz.sh; QM_FUZZ_SECONDS sets
# another time), then runs the unit tests again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh cmake g++ pkg-config libncurses-dev libgtest-dev nlohmann-json3-dev libtomlplusplus-dev \
    libzip-dev libcairo2-dev libpango1.0-dev fonts-liberation2 \
    tmux man-db cups-daemon cups-client clang libreoffice-writer-nogui poppler-utils dialog dpkg-dev
jobs=$(nproc)

# No file includes across a forbidden layer edge (before anything is built).
scripts/check-layers.sh

# The printing tests print through a CUPS scheduler of their own, stopped
# when the tests end, however they end.
cups_dir=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-cups.XXXXXX")
trap 'scripts/private-cups.sh stop "$cups_dir"; rm -rf "$cups_dir"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
eval "$(scripts/private-cups.sh start "$cups_dir")"

scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake -S . -B build -DQM_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Each fuzz target for a bounded time over its seed corpus.
QM_JOBS="$jobs" scripts/fuzz.sh "${QM_FUZZ_SECONDS:-60}"

scripts/configure.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E '^E2E'

