#!/usr/bin/env bash
# Peak memory and time of `pellmark-qdb FILE export-vcf OUT` on an address book of about 1 GB
# (ITEMS entries of about 240 bytes), with the items lying in the file in key order and in the
# reverse of it; beside the size of the file's key index (its index section), which is what the
# export may hold besides 64 MiB. The books are built once in $TMPDIR/bench-pellmark-vcards.
#
#   bench/vcf-export-memory.sh build-bench/tools/pellmark-qdb [ITEMS]
set -euo pipefail
tool=$(realpath "$1")
items=${2:-4200000}
dir=${TMPDIR:-/tmp}/bench-pellmark-vcards
mkdir -p "$dir"

for order in forward reversed; do
    store=$dir/book-$items-$order.qdb
    if [ ! -f "$store" ]; then
        # Names of one word and a ten-digit number sort alike in every collation; the index is
        # written in the store's own order (descending), so opening it sorts nothing.
        python3 - "$store" "$items" "$order" <<'PY'
import struct, sys
path, n, order = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def block(i):
    texts = ['Person %010d' % i, '%d Main Street' % (i % 500), '', 'Springfield', '', '',
             '905-666-%04d' % (i % 10000), '', 'Dr.', 'person%d@example.org' % i, '',
             '', '', '', '', '', '905-777-%04d' % (i % 10000), '', '', '',
             'Met at the conference; call after six. ' * 3]
    return b''.join(t.encode() + b'\0' for t in texts)
sizes = [len(block(i)) for i in range(n)]
pos, at = [0] * n, 0
# Forward writes the first name's item first, reversed the last name's.
with open(path, 'wb') as f:
    total = sum(sizes)
    f.write(b'QDB\0' + struct.pack('<i', total))
    chunk = []
    for i in (range(n) if order == 'forward' else range(n - 1, -1, -1)):
        pos[i] = at
        b = block(i)
        at += len(b)
        chunk.append(b)
        if len(chunk) == 10000:
            f.write(b''.join(chunk))
            chunk = []
    f.write(b''.join(chunk))
    index = [struct.pack('<i', n)]
    for i in range(n - 1, -1, -1):
        index.append(b'Person %010d\0' % i + struct.pack('<iii', pos[i], sizes[i], 0))
    section = b''.join(index)
    f.write(b'QIX\0' + struct.pack('<i', len(section)) + section)
PY
    fi
    size=$(stat -c %s "$store")
    index=$(python3 - "$store" <<'PY'
import struct, sys
with open(sys.argv[1], 'rb') as f:
    f.seek(4)
    data = struct.unpack('<i', f.read(4))[0]
    f.seek(8 + data + 4)
    print(struct.unpack('<i', f.read(4))[0])
PY
)
    out=$dir/out.vcf
    rm -f "$out"
    /usr/bin/time -o "$dir/time.txt" -f '%M %e' "$tool" "$store" export-vcf "$out" 2>"$dir/said.txt"
    read -r rss_kb seconds <"$dir/time.txt"
    mib() { python3 -c "print(round($1 / 1048576, 1))"; }
    echo "$order: store $(mib "$size") MiB ($items entries), key index $(mib "$index") MiB;" \
        "$(tail -1 "$dir/said.txt"), $(mib "$(stat -c %s "$out")") MiB of vCards"
    echo "$order: peak RSS $(mib $((rss_kb * 1024))) MiB (allowed: key index + 64 MiB =" \
        "$(mib $((index + 67108864))) MiB), $seconds s"
    rm -f "$out"
done
