#!/bin/sh
# "pellmark-qdb FILE due" beside the peer program remind (Debian package remind) deciding the
# same reminders for the same day, both timed from outside as whole processes. Both stores are
# made in a fresh folder under /tmp by bench/due-vs-remind/make_reminders: the reminder store and
# a remind file with one REM line per reminder (the same date, three days of warning, the alarm
# time on every tenth, the same repeat). Dates are month first, as the C locale reads them; no
# registry file is read.
#
#   bench/due-vs-remind.sh BUILD_DIR [COUNT] [warm|cold|memory] [RUNS]
#
# PELLMARK_QDB=PROGRAM times that pellmark-qdb instead of BUILD_DIR's (another tree's, for a
# before and after); the helpers still come from BUILD_DIR.
#
# warm: the files stay in the page cache.
# cold: before every run of either, its program, the libraries it loads and its input are
#       dropped from the page cache (posix_fadvise(POSIX_FADV_DONTNEED) on those files only,
#       never the whole cache). Pages other processes have mapped (the C library) stay.
# Both warm and cold run the two in turn, A B A B, RUNS pairs, through
# bench/due-vs-remind/pair_run, which gives the medians and the ratio taken pair by pair.
# memory: the peak resident size of each (/usr/bin/time), median of RUNS runs.
#
# Needs: apt-get install remind
set -eu

build=${1:?usage: bench/due-vs-remind.sh BUILD_DIR [COUNT] [warm|cold|memory] [RUNS]}
count=${2:-1000}
mode=${3:-warm}
runs=${4:-50}
helpers=$(realpath "$build/bench/due-vs-remind")
remind=$(command -v remind)
dir=$(mktemp -d /tmp/pellmark-vs-remind-XXXXXX)
trap 'rm -rf "$dir"' EXIT
# The program as the package installs it: stripped of its symbol table (which a cold start
# would read from the disk too) and written afresh, as remind was.
tool=$dir/pellmark-qdb
strip -o "$tool" "$(realpath "${PELLMARK_QDB:-$build/tools/pellmark-qdb}")"
export LC_ALL=C XDG_CONFIG_HOME="$dir/config"

"$helpers/make_reminders" "$count" "$dir/reminder.qdb" "$dir/reminders.rem"
due="$tool $dir/reminder.qdb due --at '2026-06-15 12:00'"
peer="$remind -q $dir/reminders.rem 2026-06-15"

libraries() { ldd "$1" 2>/dev/null | awk '/=>/ { print $3 } /^\t\// { print $1 }' | tr '\n' ' '; }

case $mode in
warm)
    exec "$helpers/pair_run" "$runs" "$tool" "$dir/reminder.qdb" due --at "2026-06-15 12:00" \
        ::: "$remind" -q "$dir/reminders.rem" 2026-06-15
    ;;
cold)
    # Each program's libraries are given as words, one a path (the system's paths hold no blank).
    # shellcheck disable=SC2046
    exec "$helpers/pair_run" "$runs" \
        "$tool" $(libraries "$tool") "$dir/reminder.qdb" -- \
        "$tool" "$dir/reminder.qdb" due --at "2026-06-15 12:00" ::: \
        "$remind" $(libraries "$remind") "$dir/reminders.rem" -- \
        "$remind" -q "$dir/reminders.rem" 2026-06-15
    ;;
memory)
    for command in "$due" "$peer"; do
        i=0
        while [ "$i" -lt "$runs" ]; do
            eval "/usr/bin/time -f %M $command" 2>&1 >/dev/null | tail -1
            i=$((i + 1))
        done | sort -n | awk -v c="$command" '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] " kB peak (median of " NR "): " c }'
    done
    ;;
*)
    echo "due-vs-remind.sh: the mode is warm, cold or memory, not $mode" >&2
    exit 2
    ;;
esac
