#!/usr/bin/env bash
# Resident memory (Rss, kB) of two processes side by side, summed by what is mapped (a library, the
# program, [heap], anonymous), largest difference first:
#   bench/tray/smaps-by-mapping.sh A.smaps B.smaps
set -euo pipefail
sum() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = (NF >= 6) ? $6 : "[anon]"; sub(".*/", "", name)}
         /^Rss:/ {rss[name] += $2}
         END {for (n in rss) print n, rss[n]}' "$1" | sort
}
join -a1 -a2 -e0 -o 0,1.2,2.2 <(sum "$1") <(sum "$2") |
    awk '{printf "%-40s %8d %8d %8d\n", $1, $2, $3, $2 - $3; a += $2; b += $3}
         END {printf "%-40s %8d %8d %8d\n", "total", a, b, a - b}' | sort -k4,4nr
