#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (cmake -DPELLMARK_FUZZ=ON with clang, as CI makes it):
# first every input of each target's committed corpus (fuzz/corpus/NAME) once, then each target
# for a while from that corpus, all targets at once. Inputs the fuzzer finds are kept in
# BUILD/fuzz-corpus/NAME, never in the committed corpus; an input that crashes, leaks or trips
# a sanitizer is written to BUILD/fuzz-crashes/ and fails the run, with the fuzzer's report.
#
#   scripts/fuzz.sh BUILD [SECONDS]   SECONDS for each target, 10 by default
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/fuzz.sh BUILD [SECONDS]}
seconds=${2:-10}
build=$(cd "$build" && pwd)
corpora=$PWD/fuzz/corpus

mapfile -t targets < <(find "$build" -maxdepth 2 -type f -name 'fuzz_*' -perm -u+x | LC_ALL=C sort)
((${#targets[@]})) || {
    echo "fuzz.sh: no fuzz targets in $build" >&2
    exit 1
}
# Each fuzz/*.cpp is a target: one that was not built is missing here.
for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    printf '%s\n' "${targets[@]}" | grep -q "/fuzz_$name\$" || {
        echo "fuzz.sh: fuzz_$name is not built in $build" >&2
        exit 1
    }
done

crashes=$build/fuzz-crashes
logs=$build/fuzz-logs
rm -rf "$logs"
mkdir -p "$crashes" "$logs"

failed=0
report() {
    echo "FAILED: $1 (its report, $2):"
    tail -40 "$2"
    failed=1
}

# The committed inputs, each once.
for target in "${targets[@]}"; do
    name=${target##*/fuzz_}
    [ -d "$corpora/$name" ] || continue
    mapfile -t inputs < <(find "$corpora/$name" -type f | LC_ALL=C sort)
    ((${#inputs[@]})) || continue
    log=$logs/$name-replay.log
    if "$target" -artifact_prefix="$crashes/$name-" "${inputs[@]}" >"$log" 2>&1; then
        echo "fuzz_$name: ${#inputs[@]} corpus inputs replayed"
    else
        report "fuzz_$name on its corpus" "$log"
    fi
done
((failed == 0)) || exit 1

# Then each target for a while, all at once.
pids=()
for target in "${targets[@]}"; do
    name=${target##*/fuzz_}
    mkdir -p "$build/fuzz-corpus/$name"
    seeds=()
    [ -d "$corpora/$name" ] && seeds=("$corpora/$name")
    "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/$name-" \
        "$build/fuzz-corpus/$name" "${seeds[@]}" >"$logs/$name.log" 2>&1 &
    pids+=($!)
done
for i in "${!targets[@]}"; do
    name=${targets[i]##*/fuzz_}
    if wait "${pids[i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
        echo "fuzz_$name: ${runs:-?} inputs in $seconds s, none failed"
    else
        report "fuzz_$name" "$logs/$name.log"
    fi
done
exit "$failed"
