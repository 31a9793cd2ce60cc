#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo directory (our language file, an
# options file and a data set imported from assets/demo.ged) and starts the ancestor-report
# program there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j2
bash scripts/prepare-demo.sh "$root/build" "$root/demo"
cd demo
exec "$root/build/sxaa5"
