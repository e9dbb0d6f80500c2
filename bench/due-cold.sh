#!/bin/sh
# "pellmark-qdb FILE due" over the store of 100,000 reminders that bench_due builds, timed from
# outside with hyperfine, beside the floor of reading that file once (dd, one read of 16 MiB).
# With "cold" the page cache is dropped before every run of either, so both read from the disk
# (this needs root); with "warm" the file stays in the page cache.
#
#   bench/due-cold.sh BUILD_DIR [cold|warm] [RUNS]
#
# The store is left at $PELLMARK_DUE_STORE (default /tmp/pellmark-due-100k.qdb) and made again
# only when missing. Dates are month first in the store, as the C locale reads them.
set -eu

build=${1:?usage: bench/due-cold.sh BUILD_DIR [cold|warm] [RUNS]}
mode=${2:-cold}
runs=${3:-10}
store=${PELLMARK_DUE_STORE:-/tmp/pellmark-due-100k.qdb}

if [ ! -f "$store" ]; then
    PELLMARK_DUE_STORE=$store "$build/bench/bench_due" --benchmark_filter=BM_ReadStoreFileOnce \
        >/dev/null
fi

case $mode in
cold)
    if [ "$(id -u)" != 0 ]; then
        echo "due-cold.sh: dropping the page cache needs root" >&2
        exit 1
    fi
    set -- --prepare "sh -c 'sync; echo 3 > /proc/sys/vm/drop_caches'" --warmup 0
    ;;
warm)
    set -- --warmup 3
    ;;
*)
    echo "due-cold.sh: the mode is cold or warm, not $mode" >&2
    exit 2
    ;;
esac

LC_ALL=C exec hyperfine -N "$@" --runs "$runs" --output=null \
    "$build/tools/pellmark-qdb $store due --at '2026-06-15 12:00'" \
    "dd if=$store of=/dev/null bs=16M" \
    "$build/tools/pellmark-qdb --help"
