#!/bin/sh
# Redraws the committed icon PNGs in resources/icons from make_icons.cpp.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# pkg-config prints the flags as words, which the compiler takes one by one.
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC -O1 "$here/make_icons.cpp" -o "$out/make_icons" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$out/make_icons" "$here/../icons"
