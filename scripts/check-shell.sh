#!/usr/bin/env bash
# Runs shellcheck over every shell script of the repository (the *.sh files and any tracked file
# that starts with a sh or bash line), following the files they source; prints what it finds and
# exits non-zero when it finds anything. A finding that is meant is silenced where it is, with a
# "# shellcheck disable=..." line and a comment saying why.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v shellcheck >/dev/null || {
    echo "check-shell.sh: shellcheck is not installed" >&2
    exit 2
}
mapfile -t scripts < <(
    {
        git ls-files -- '*.sh'
        git ls-files -z | xargs -0 grep -lIs -m1 -E '^#!(/usr)?/bin/(env )?(ba)?sh\b' --
    } | LC_ALL=C sort -u)
shellcheck -x "${scripts[@]}"
