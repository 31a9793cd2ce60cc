#!/usr/bin/env bash
# prepare-demo.sh BUILD_DIR DEMO_DIR: a directory to start the programs in, holding
# LANGUAGE.SXR, SIDEWAYS.DTA, SXOPTION.DT5 (data path "data/") and the demo data set in data/.
# An existing data set and options file are kept.
set -euo pipefail
build=$1
demo=$2
src="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$demo"
cp "$src/assets/LANGUAGE.SXR" "$demo/LANGUAGE.SXR"
# The sideways chart font, looked for in the directory the programs start in.
cp "$src/assets/SIDEWAYS.DTA" "$demo/SIDEWAYS.DTA"
if [ ! -e "$demo/data/SXPERSON.DT5" ]; then
    rm -rf "$demo/data"
    "$build/sxdata" import "$src/assets/demo.ged" "$demo/data" >/dev/null
fi
[ -e "$demo/SXOPTION.DT5" ] || "$build/sxdata" options "$demo" --data-path "data/" >/dev/null
# How to see the printed reports as pages.
build_abs="$(cd "$build" && pwd)"
cat > "$demo/PRINTING.TXT" <<EOF
Reports sent to the printer go to LPT1.PRN in this directory. To see them as pages:

    $build_abs/sxprint LPT1.PRN -o report.pdf

or have every report drawn as it is printed (run the program with this setting):

    SX_LPT1='|$build_abs/sxprint - -o report.pdf -q'
EOF
