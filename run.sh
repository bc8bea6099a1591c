#!/usr/bin/env bash
# Builds Quillmark when needed and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh cmake g++ pkg-config libncurses-dev libgtest-dev nlohmann-json3-dev libtomlplusplus-dev \
    libzip-dev libcairo2-dev libpango1.0-dev fonts-liberation2 cups-client
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quillmark -j "$(nproc)" >/dev/null
exec build/quillmark "$@"
