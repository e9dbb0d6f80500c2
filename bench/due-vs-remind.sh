#!/bin/sh
# "pellmark-qdb FILE due" over 1,000 reminders beside the peer program remind (Debian package
# remind) deciding the same 1,000 reminders for the same day, both timed from outside as whole
# processes with hyperfine. Both stores are made in a fresh folder under /tmp: the reminder store
# through "pellmark-qdb FILE put", one item per reminder, and a remind file with one REM line per
# reminder (the same date, the same three days of warning, the same alarm time, the same repeat).
# Dates are month first, as the C locale reads them; no registry file is read.
#
#   bench/due-vs-remind.sh BUILD_DIR [RUNS]
#
# Needs: apt-get install remind hyperfine
set -eu

build=${1:?usage: bench/due-vs-remind.sh BUILD_DIR [RUNS]}
runs=${2:-50}
tool=$build/tools/pellmark-qdb
dir=$(mktemp -d /tmp/pellmark-vs-remind-XXXXXX)
trap 'rm -rf "$dir"' EXIT
export LC_ALL=C XDG_CONFIG_HOME="$dir/config"

months="Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"
month_name() { echo "$months" | cut -d' ' -f"$1"; }

i=0
while [ "$i" -lt 1000 ]; do
    # Spread over three years around mid-2026, as the scan benchmark's store is.
    day=$(( (i * 7919) % 1100 ))
    event=$(date -u -d "2025-06-01 + $day days" +%m/%d/%Y)
    next=$(date -u -d "2025-06-01 + $day days - 3 days" +%m/%d/%Y)
    m=${event%%/*}; rest=${event#*/}; d=${rest%%/*}; y=${rest#*/}
    frequency=$((i % 6))
    alarm=-; at=""
    if [ $((i % 10)) -eq 0 ]; then alarm=18:30; at=" AT 18:30"; fi
    printf '%s\0\0%s\0R%d\0Birthday\0Reminder number %d\r\nsecond line\0%d\0003\0001\0N\0N\0N\0%s\0' \
        "$next" "$event" "$i" "$i" "$frequency" "$alarm" | "$tool" "$dir/reminder.qdb" put "$event R$i"
    name=$(month_name "${m#0}")
    case $frequency in
    0) when="${d#0} $name $y" ;;              # once
    1) when="$(date -u -d "$y-$m-$d" +%a)" ;;  # weekly
    2) when="${d#0}" ;;                       # monthly
    *) when="${d#0} $name" ;;                 # yearly and the rest
    esac
    echo "REM $when +3$at MSG R$i Reminder number $i" >> "$dir/reminders.rem"
    i=$((i + 1))
done

hyperfine -N --warmup 5 --runs "$runs" \
    "$tool $dir/reminder.qdb due --at '2026-06-15 12:00'" \
    "remind -q $dir/reminders.rem 2026-06-15"
