#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DSX_WERROR=ON >/dev/null
cmake --build build -j2
cd build && ctest --output-on-failure -j2
