#!/usr/bin/env bash
# The calendar exchange beside calcurse on the same files: import of 1,000 and 10,000 events
# (`pellmark-qdb FILE import-ics` against `calcurse -i`), export of the 10,000 (`export-ics`
# against `calcurse -x`), the import of one event whose description is a single line of 50 MB, and
# the export of a store of about 1 GB beside the size of its key index (the file's index
# section). Each figure is the best of three runs: wall time, processor time and peak resident
# memory by /usr/bin/time. Files are built once in
# $TMPDIR/bench-pellmark-calendar.
#
#   bench/calendar-vs-calcurse.sh build-bench/tools/pellmark-qdb [ITEMS_OF_THE_LARGE_STORE]
set -euo pipefail
tool=$(realpath "$1")
items=${2:-4000000}
command -v calcurse >/dev/null || { echo "calcurse is not installed (scripts/install-deps.sh)"; exit 1; }
dir=${TMPDIR:-/tmp}/bench-pellmark-calendar
mkdir -p "$dir/config/pellmark"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pellmark]\n"TheDateFormat"="dd/mm/yyyy"\n' \
    >"$dir/config/pellmark/registry.reg"
export XDG_CONFIG_HOME=$dir/config LC_ALL=C.UTF-8

# calendar N FILE [LONG]: N all-day events as calendar programs write them (monthly and yearly
# rules, a reminder the day before), and with LONG one more whose description is LONG bytes.
calendar() {
    [ -f "$2" ] && return
    python3 - "$@" <<'EOF'
import sys
n, out = int(sys.argv[1]), sys.argv[2]
long_bytes = int(sys.argv[3]) if len(sys.argv) > 3 else 0
lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Bench//EN"]
for i in range(n):
    lines += ["BEGIN:VEVENT", "UID:event-%d@bench.invalid" % i, "DTSTAMP:20260101T000000Z",
              "DTSTART;VALUE=DATE:%04d%02d%02d" % (2040 + i % 5, 1 + i % 12, 1 + i % 28),
              "SUMMARY:Event %d" % i, "RRULE:FREQ=YEARLY" if i % 2 else "RRULE:FREQ=MONTHLY",
              "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Event %d" % i, "TRIGGER:-P1D",
              "END:VALARM", "END:VEVENT"]
if long_bytes:
    lines += ["BEGIN:VEVENT", "UID:long@bench.invalid", "DTSTAMP:20260101T000000Z",
              "DTSTART;VALUE=DATE:20400101", "SUMMARY:Long", "DESCRIPTION:" + "x" * long_bytes,
              "END:VEVENT"]
lines.append("END:VCALENDAR")
with open(out, "w", newline="") as f:
    f.write("\r\n".join(lines) + "\r\n")
EOF
}

# best SETUP LABEL COMMAND...: runs the command three times, the function SETUP before each, and
# prints the best wall time with the processor time (user and system) of that run, and the
# smallest peak memory.
best() {
    local setup=$1 label=$2 t u s m bt='' bc='' bm=''
    shift 2
    for _ in 1 2 3; do
        "$setup"
        /usr/bin/time -f "%e %U %S %M" -o "$dir/time.txt" "$@" >/dev/null 2>"$dir/err.txt" \
            || { cat "$dir/err.txt"; exit 1; }
        read -r t u s m <"$dir/time.txt"
        if [ -z "$bt" ] || awk "BEGIN{exit !($t < $bt)}"; then
            bt=$t
            bc=$(awk "BEGIN{print $u + $s}")
        fi
        if [ -z "$bm" ] || [ "$m" -lt "$bm" ]; then bm=$m; fi
    done
    printf '%-46s %8s s (%s s processor) %9s KB\n' "$label" "$bt" "$bc" "$bm"
}

fresh_pellmark() { rm -f "$dir/import.qdb"; }
fresh_calcurse() { rm -rf "$dir/calcurse"; mkdir -p "$dir/calcurse"; }
none() { :; }

# pair LABEL PREPARE_OURS OURS PREPARE_THEIRS THEIRS: the two timed by hyperfine (mean of ten
# runs after two warm-ups, each run after its preparation), as one table.
pair() {
    echo "$1:"
    hyperfine -N --warmup 2 --runs 10 --style none --export-markdown "$dir/pair.md" \
        --prepare "$2" "$3" --prepare "$4" "$5" >/dev/null
    cat "$dir/pair.md"
}

for n in 1000 10000; do
    calendar "$n" "$dir/events-$n.ics"
    best fresh_pellmark "pellmark-qdb import-ics, $n events" \
        "$tool" "$dir/import.qdb" import-ics "$dir/events-$n.ics"
    best fresh_calcurse "calcurse -i, $n events" \
        calcurse -D "$dir/calcurse" -i "$dir/events-$n.ics"
    if command -v hyperfine >/dev/null; then
        pair "import of $n events" "rm -f $dir/import.qdb" \
            "$tool $dir/import.qdb import-ics $dir/events-$n.ics" \
            "rm -rf $dir/calcurse" "calcurse -D $dir/calcurse -i $dir/events-$n.ics"
    fi
done
# The 10,000 imported: each program exports what it holds.
"$tool" "$dir/import.qdb" import-ics "$dir/events-10000.ics" >/dev/null
best none "pellmark-qdb export-ics, 10000 reminders" \
    "$tool" "$dir/import.qdb" export-ics "$dir/out.ics"
best none "calcurse -x, 10000 events" calcurse -D "$dir/calcurse" -x
if command -v hyperfine >/dev/null; then
    pair "export of 10000" true "$tool $dir/import.qdb export-ics $dir/out.ics" \
        true "calcurse -D $dir/calcurse -x"
fi

[ "${SKIP_LARGE:-}" ] && exit 0

calendar 0 "$dir/long-line.ics" 52428800
best fresh_pellmark "pellmark-qdb import-ics, one 50 MB line" \
    "$tool" "$dir/import.qdb" import-ics "$dir/long-line.ics"
best fresh_calcurse "calcurse -i, one 50 MB line" \
    calcurse -D "$dir/calcurse" -i "$dir/long-line.ics"

# A store of about 1 GB: reminders of some 250 bytes, keys in the store's own order.
large=$dir/large-$items.qdb
if [ ! -f "$large" ]; then
    python3 - "$large" "$items" <<'EOF'
import struct, sys
path, n = sys.argv[1], int(sys.argv[2])
def block(i):
    date = b"24/12/2040"
    texts = [date, b"", date, b"Reminder %010d" % i, b"Appointment",
             b"Remember reminder number %d\r\nand bring the card, the papers and the keys; "
             b"ask at the desk for the form and leave it there filled in." % i,
             b"%d" % (1 + i % 5), b"5", b"1", b"N", b"N", b"Y", b"-"]
    return b"".join(t + b"\0" for t in texts)
blocks = [block(i) for i in range(64)]
sizes = [len(b) for b in blocks]
with open(path + ".part", "wb") as f:
    total = sum(sizes[i % 64] for i in range(n))
    f.write(b"QDB\0" + struct.pack("<i", total))
    offsets, at = [], 0
    chunk = []
    for i in range(n):
        chunk.append(blocks[i % 64])
        offsets.append(at)
        at += sizes[i % 64]
        if len(chunk) == 10000:
            f.write(b"".join(chunk))
            chunk = []
    f.write(b"".join(chunk))
    # The index in descending key order: one date, the number in ten digits.
    parts = [struct.pack("<i", n)]
    for i in range(n - 1, -1, -1):
        parts.append(b"24/12/2040 Reminder %010d\0" % i + struct.pack("<iii", offsets[i], sizes[i % 64], 0))
    section = b"".join(parts)
    f.write(b"QIX\0" + struct.pack("<i", len(section)) + section)
import os
os.rename(path + ".part", path)
EOF
fi
echo "large store: $(stat -c %s "$large") bytes, $items reminders"
# The key index: the file's index section, which opening the store as the program does holds.
python3 - "$large" <<'EOF'
import struct, sys
with open(sys.argv[1], "rb") as f:
    data = struct.unpack("<i", f.read(8)[4:])[0]
    f.seek(8 + data)
    index = struct.unpack("<i", f.read(8)[4:])[0]
print("key index (the index section): %.1f MiB" % (index / 2**20))
EOF
best none "pellmark-qdb export-ics, the large store" "$tool" "$large" export-ics "$dir/large.ics"
rm -f "$dir/large.ics"
