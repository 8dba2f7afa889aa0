#!/usr/bin/env bash
# Builds the Debian package: build/tharnovelle_VERSION_ARCH.deb, from the install rules (CPack).
# Install it with `sudo apt-get install ./build/tharnovelle_*.deb`, remove it with
# `sudo apt-get purge tharnovelle`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --build build --target package -- -j"$(nproc)" | { grep -vE '^\[[0-9]+/[0-9]+\] |^CPack: ' || true; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
deb=$(ls build/tharnovelle_"${version}"_*.deb)
echo "The package is $deb; install it with: sudo apt-get install ./$deb"
