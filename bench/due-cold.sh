#!/bin/sh
# "pellmark-qdb FILE due" over the store of 100,000 reminders that bench_due builds, timed from
# outside with hyperfine, beside the floor of reading that file once (dd, one read of 16 MiB).
# With "cold" the program and the store are dropped from the page cache before every run of either
# (posix_fadvise(POSIX_FADV_DONTNEED) on those files through bench/due-vs-remind/evict_run, never
# the whole cache), so both read them from the disk; with "warm" they stay in the page cache.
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

evict=$build/bench/due-vs-remind/evict_run
tool=$build/tools/pellmark-qdb
case $mode in
cold)
    exec env LC_ALL=C hyperfine -N --warmup 1 --runs "$runs" --output=null \
        "$evict $tool $store -- $tool $store due --at '2026-06-15 12:00'" \
        "$evict /bin/dd $store -- /bin/dd if=$store of=/dev/null bs=16M" \
        "$evict $tool -- $tool --help"
    ;;
warm)
    exec env LC_ALL=C hyperfine -N --warmup 3 --runs "$runs" --output=null \
        "$tool $store due --at '2026-06-15 12:00'" \
        "dd if=$store of=/dev/null bs=16M" \
        "$tool --help"
    ;;
*)
    echo "due-cold.sh: the mode is cold or warm, not $mode" >&2
    exit 2
    ;;
esac
