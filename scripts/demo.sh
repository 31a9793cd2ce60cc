#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo directory and starts the main
# program there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j2
mkdir -p demo
cd demo
exec "$root/build/sxdemo"
