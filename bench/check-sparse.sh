#!/bin/sh
# "pellmark-qdb FILE check" and "repair" on a store stretched by a stray write to 8 TB, nearly all
# of it a hole (a sparse file costs no room): the peak resident size and time of each
# (/usr/bin/time), and the room the copy kept aside of the damaged file takes (du) against its
# size. In a fresh folder under /tmp, which must be on a file system that has sparse files.
#
#   bench/check-sparse.sh BUILD_DIR [SIZE]        (SIZE for truncate, default 8T)
set -eu

build=${1:?usage: bench/check-sparse.sh BUILD_DIR [SIZE]}
size=${2:-8T}
tool=$build/tools/pellmark-qdb
dir=$(mktemp -d /tmp/pellmark-sparse-XXXXXX)
trap 'rm -rf "$dir"' EXIT
export LC_ALL=C XDG_CONFIG_HOME="$dir/config"

"$build/bench/due-vs-remind/make_reminders" 1000 "$dir/reminder.qdb" "$dir/reminders.rem"
truncate -s "$size" "$dir/reminder.qdb"
ls -ls "$dir/reminder.qdb"
/usr/bin/time -f "check: %M kB peak, %e s" "$tool" "$dir/reminder.qdb" check || true
/usr/bin/time -f "repair: %M kB peak, %e s" "$tool" "$dir/reminder.qdb" repair
for f in "$dir"/reminder.qdb*; do
    echo "$(du -k "$f" | cut -f1) kB on disk, $(stat -c %s "$f") bytes: $(basename "$f")"
done
