#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it for this user (with its menu entry),
# enables its start at login for this user (~/.config/autostart/org.pellmark.Pellmark.desktop,
# replacing the pellmark.desktop of earlier versions), and starts it the way the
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
    >"$autostart/org.pellmark.Pellmark.desktop"
# Earlier versions named the login and menu entries pellmark.desktop: ours (they start our
# launcher) go, so that the program neither starts twice at login nor shows twice in the menu.
for old in "$autostart/pellmark.desktop" \
    "${XDG_DATA_HOME:-$HOME/.local/share}/applications/pellmark.desktop"; do
    if [ -f "$old" ] && grep -Eq '^Exec[[:space:]]*=[[:space:]]*"?[^"[:space:]]*/?pellmark-launch("|[[:space:]]|$)' "$old"; then
        rm -f -- "$old"
    fi
done
exec "$HOME/.local/bin/pellmark-launch" "$@"
