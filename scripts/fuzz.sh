#!/usr/bin/env bash
# Fuzzes every harness in fuzz/ for the given seconds each, one after the other, niced.
#   bash scripts/fuzz.sh [SECONDS] [HARNESS...]     (default 60 seconds, every harness)
# Installs clang and libFuzzer when missing, builds build-fuzz (clang, address and
# undefined-behaviour sanitizers), and runs fuzz_<name> on a working corpus in
# build-fuzz/corpus/<name> (seeded from the harness's seeds). An input that crashes is
# written to build-fuzz/crashes/<name>/; copy it into fuzz/crashes/<name>/ once mended, so
# that the test run replays it. A summary line per harness goes to build-fuzz/fuzz.log.
set -euo pipefail
seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    apt-get install -y clang libclang-rt-dev || { apt-get update && apt-get install -y clang libclang-rt-dev; }
fi
cmake -S "$root" -B "$build" -DSX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j2 --target fuzz_all

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    for f in "$root"/fuzz/*_fuzz.cpp; do n=$(basename "$f" .cpp); harnesses+=("${n%_fuzz}"); done
fi
for name in "${harnesses[@]}"; do
    corpus="$build/corpus/$name"
    crashes="$build/crashes/$name"
    mkdir -p "$corpus" "$crashes"
    seeds=()
    # Seed directories are read as corpus directories; seed files are copied in.
    while IFS= read -r s; do
        if [ -d "$s" ]; then seeds+=("$s"); elif [ -f "$s" ]; then cp -n "$s" "$corpus/"; fi
    done < "$build/fuzz/$name.seeds"
    log="$build/$name.log"
    echo "fuzzing $name for $seconds s"
    set +e
    nice -n 19 "$build/fuzz/fuzz_$name" "$corpus" "${seeds[@]}" -max_total_time="$seconds" \
        -max_len=65536 -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1 \
        >"$log" 2>&1
    status=$?
    set -e
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    found=$(find "$crashes" -type f | wc -l)
    echo "$(date -u +%FT%TZ) $name: ${seconds}s, $runs executions, exit $status, $found inputs in $crashes" \
        | tee -a "$build/fuzz.log"
done
