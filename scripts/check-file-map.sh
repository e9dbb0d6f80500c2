#!/usr/bin/env bash
# Checks that the file map of docs/architecture.md names every source file of the repository
# (C++ sources and headers, shell and Python scripts), each by its path in backquotes, and that
# every such path the page names is still there; prints each file missing from the page and each
# path that is gone, and exits non-zero when there is one. A new file gets a row in the map with
# its one job.
set -euo pipefail
cd "$(dirname "$0")/.."
page=docs/architecture.md
tracked=$(git ls-files -- '*.cpp' '*.h' '*.sh' '*.py' | LC_ALL=C sort)
# The backquotes are the page's, around each path.
# shellcheck disable=SC2016
named=$(grep -o '`[A-Za-z0-9_./+-]*/[A-Za-z0-9_.+-]*\.\(cpp\|h\|sh\|py\)`' "$page" | tr -d '`' |
    LC_ALL=C sort -u)
status=0
while IFS= read -r file; do
    [ -n "$file" ] || continue
    echo "$page: no row names $file"
    status=1
done < <(LC_ALL=C comm -23 <(echo "$tracked") <(echo "$named"))
while IFS= read -r file; do
    [ -n "$file" ] || continue
    echo "$page: names $file, which is not in the repository"
    status=1
done < <(LC_ALL=C comm -13 <(echo "$tracked") <(echo "$named"))
exit "$status"
