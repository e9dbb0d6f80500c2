#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it for this user (with its menu entry),
# enables its start at login for this user (~/.config/autostart), and starts it the way the
# desktop entries do: through the launcher, in the data directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLMARK_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$HOME/.local"
cmake --build build --parallel
cmake --install build
autostart="${XDG_CONFIG_HOME:-$HOME/.config}/autostart"
mkdir -p "$autostart"
sed "s|@PELLMARK_LAUNCHER@|$HOME/.local/bin/pellmark-launch|" resources/pellmark-autostart.desktop.in \
    >"$autostart/pellmark.desktop"
exec "$HOME/.local/bin/pellmark-launch" "$@"
