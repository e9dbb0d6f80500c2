#!/usr/bin/env bash
# Checks that every C++ source in the repository is formatted as .clang-format says; prints the
# places that are not and exits non-zero when there are any. Changes nothing: `clang-format -i`
# (or the build's `format` target) formats.
#
#   scripts/check-format.sh            every tracked source
#   scripts/check-format.sh FILE...    only those files
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format.sh: clang-format is not installed" >&2; exit 2; }
if (($#)); then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
((${#files[@]})) || exit 0
clang-format --dry-run --Werror "${files[@]}"
