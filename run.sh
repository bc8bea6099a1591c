#!/usr/bin/env bash
# Builds Quillmark when needed (a Release program in build/) and starts it;
# arguments go to the program (./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh cmake g++ pkg-config libncurses-dev libgtest-dev nlohmann-json3-dev libtomlplusplus-dev \
    libzip-dev libcairo2-dev libpango1.0-dev fonts-liberation2 cups-client
if [[ ! -f build/CMakeCache.txt ]]; then
    echo "run.sh: configuring the build in build/" >&2
    scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release
fi
# The build shows its own progress ("[12/60] Building ..."), and says
# "no work to do" when the program is up to date.
[[ -x build/quillmark ]] ||
    echo "run.sh: building Quillmark (the first time takes about a minute)" >&2
cmake --build build --target quillmark -j "$(nproc)" >&2
exec build/quillmark "$@"
