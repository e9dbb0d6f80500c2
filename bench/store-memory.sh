#!/usr/bin/env bash
# Peak memory of `pellmark-qdb FILE put KEY` on a store of about 1 GB of 200-byte items, with the
# working files on disk and, when a memory file system is at hand, in it (its bytes counted as
# well). The store is built once in $TMPDIR/bench-pellmark-store.
#
#   bench/store-memory.sh build-bench-store/tools/pellmark-qdb [ITEMS]
set -euo pipefail
tool=$(realpath "$1")
items=${2:-4200000}
dir=${TMPDIR:-/tmp}/bench-pellmark-store
mkdir -p "$dir"
store=$dir/big-$items.qdb

if [ ! -f "$store" ]; then
    # Keys of one date and a ten-digit number sort alike in every collation: the file is written
    # in the store's own order (descending in the index), so opening it sorts nothing.
    python3 - "$store" "$items" <<'EOF'
import struct, sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, 'wb') as f:
    f.write(b'QDB\0' + struct.pack('<i', 200 * n))
    block = b'x' * 200 * 5000
    left = n
    while left:
        k = min(left, 5000)
        f.write(block[:200 * k])
        left -= k
    index = [struct.pack('<i', n)]
    for i in range(n - 1, -1, -1):
        index.append(b'24/12/2026 Reminder %010d\0' % i + struct.pack('<iii', 200 * i, 200, 0))
    section = b''.join(index)
    f.write(b'QIX\0' + struct.pack('<i', len(section)) + section)
EOF
fi
size=$(stat -c %s "$store")

# measure RUNTIME_DIR: runs the put on a fresh copy with XDG_RUNTIME_DIR set to RUNTIME_DIR (unset
# when empty); prints the peak RSS and the peak bytes the working files took in that folder's
# file system.
measure() {
    local work=$dir/work.qdb
    cp "$store" "$work"
    python3 - "$tool" "$work" "$1" <<'EOF'
import os, subprocess, sys, threading, time
tool, work, shm = sys.argv[1:4]
env = dict(os.environ)
env.pop('XDG_RUNTIME_DIR', None)
if shm:
    env['XDG_RUNTIME_DIR'] = shm
peak, done = 0, False
def sample():
    global peak
    while not done:
        if shm:
            st = os.statvfs(shm)
            peak = max(peak, (st.f_blocks - st.f_bfree) * st.f_frsize)
        time.sleep(0.005)
base = 0
if shm:
    st = os.statvfs(shm)
    base = (st.f_blocks - st.f_bfree) * st.f_frsize
t = threading.Thread(target=sample)
t.start()
r = subprocess.run(['/usr/bin/time', '-v', tool, work, 'put', 'NEW KEY'], input=b'v',
                   capture_output=True, env=env)
done = True
t.join()
if r.returncode != 0:
    sys.exit(r.stderr.decode())
rss = next(int(l.split()[-1]) * 1024 for l in r.stderr.decode().splitlines()
           if 'Maximum resident set size' in l)
print(rss, max(0, peak - base))
EOF
    rm -f "$work"
}

read -r rss _ < <(measure "")
echo "store file: $size bytes ($items items)"
echo "working files on disk: peak RSS $rss bytes = $(python3 -c "print(round($rss/$size, 2))") x the file"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    runtime=$(mktemp -d /dev/shm/bench-runtime.XXXXXX)
    read -r rss shm < <(measure "$runtime")
    rmdir "$runtime" 2>/dev/null || true
    total=$((rss + shm))
    echo "working files in memory (XDG_RUNTIME_DIR in /dev/shm): peak RSS $rss + working files" \
        "$shm = $total bytes = $(python3 -c "print(round($total/$size, 2))") x the file"
fi
