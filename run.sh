#!/usr/bin/env bash
# Builds Quillmark when needed and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh cmake g++ libncurses-dev libgtest-dev nlohmann-json3-dev libzip-dev libtomlplusplus-dev \
    cups-client pkg-config libcairo2-dev
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quillmark -j "$(nproc)" >/dev/null
exec build/quillmark "$@"
