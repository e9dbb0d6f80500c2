#!/usr/bin/env bash
# tray-host.sh PREFIX [OUT]: the program as notification areas come and go, under Xvfb with a
# private session bus. Twice on a StatusNotifierItem panel: with the watcher and its panel
# (status-notifier-watcher, gtk-sni-tray-standalone) started before the program, and started 3 s
# after it. Each time the watcher must come to hold the program's item and the program's stand-in
# window (the monthly schedule, shown while no notification area is known) must be gone; then the
# watcher and panel end, and the window must come back; they start again, and the watcher must
# hold the item again and the window go. Then once on an X11 tray (trayer) started 3 s after the
# program: the icon must be docked and the window gone; trayer ends and the window comes back; it
# starts again, docks the icon and the window goes. Says "skipped" (status 77) without the tools;
# the X11 tray run is left out, saying so, without trayer.
set -u
prefix=$1
out="${2:-$(mktemp -d "${TMPDIR:-/tmp}/pellmark-trayhost.XXXXXX")}"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$(dirname "$0")/desktop-lib.sh"
SHOTS=$out
missing=()
for t in Xvfb dbus-daemon dbus-send xdotool status-notifier-watcher gtk-sni-tray-standalone; do
    command -v "$t" >/dev/null || missing+=("$t")
done
if ((${#missing[@]})); then
    echo "skipped: the tray-host run needs ${missing[*]} (Debian: xvfb dbus xdotool" \
        "haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils)"
    exit 77
fi
[ -x "$prefix/bin/pellmark" ] || fail "installed program" "$prefix/bin/pellmark is missing"

PIDS=()
HOST_PIDS=()
cleanup() {
    local p
    for ((p = ${#PIDS[@]} - 1; p >= 0; p--)); do kill "${PIDS[p]}" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT
# The items the watcher holds, one line.
items() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | tr -s ' \n' ' '
}
# An item of the program's process: the watcher names items by bus name or unique name.
item_held() {
    local name
    for name in $(items | grep -o 'string "[^"]*"' | cut -d'"' -f2); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:${name%%/*}" 2>/dev/null |
            grep -q "uint32 $APP_PID\$" && return 0
    done
    return 1
}
stand_in_shown() { [ -n "$(xdotool search --onlyvisible --name '^Monthly Schedule' 2>/dev/null)" ]; }
stand_in_gone() { ! stand_in_shown; }
# Waits a moment for the windows to draw themselves.
shot() { command -v import >/dev/null && sleep 0.5 && import -window root "$1" 2>/dev/null; }
host_start() {
    status-notifier-watcher >>"$out/watcher.log" 2>&1 &
    HOST_PIDS=($!)
    PIDS+=($!)
    poll dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner string:org.kde.StatusNotifierWatcher >/dev/null 2>&1 ||
        fail watcher "it did not come up"
    gtk-sni-tray-standalone >>"$out/panel.log" 2>&1 &
    HOST_PIDS+=($!)
    PIDS+=($!)
    poll host_up || fail panel "it did not register with the watcher"
}
host_up() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q "boolean true"
}
host_stop() {
    kill "${HOST_PIDS[@]}" 2>/dev/null
    wait "${HOST_PIDS[@]}" 2>/dev/null
}
# An X11 tray: trayer owns the screen's tray selection and docks icons in its "panel" window.
TRAY=trayer
x11_tray_start() {
    trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
        --transparent false --tint 0x333333 >>"$out/trayer.log" 2>&1 &
    HOST_PIDS=($!)
    PIDS+=($!)
    poll tray_up || fail trayer "it did not come up"
}

run() {
    local order=$1 base="$out/$1"
    mkdir -p "$base/home" "$base/data" "$base/run"
    chmod 0700 "$base/run"
    export HOME="$base/home" XDG_CONFIG_HOME="$base/home/.config" XDG_RUNTIME_DIR="$base/run"
    export QT_QPA_PLATFORM=xcb
    : >"$base/display"
    Xvfb -displayfd 3 -noreset -screen 0 1024x600x24 -nolisten tcp 3>"$base/display" \
        >"$base/xvfb.log" 2>&1 &
    PIDS+=($!)
    poll grep -q '^[0-9]' "$base/display" || fail "$order" "Xvfb did not start"
    DISPLAY=":$(head -1 "$base/display")"
    export DISPLAY
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "$order" "no session bus"
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    PIDS+=("${bus##*$'\n'}")
    if command -v openbox >/dev/null; then
        openbox >"$base/openbox.log" 2>&1 &
        PIDS+=($!)
    fi
    [ "$order" = before ] && host_start
    (cd "$base/data" && exec "$prefix/bin/pellmark" --data-dir "$base/data") >"$out/app.log" 2>&1 &
    APP_PID=$!
    PIDS+=($!)
    if [ "$order" != before ]; then
        poll stand_in_shown || fail "$order" "no stand-in window without a notification area"
        shot "$base/1-no-tray.png"
        echo "$order: the monthly schedule stands in while no notification area is there"
        sleep 3
    fi
    if [ "$order" = trayer ]; then
        trayer_run "$base"
    else
        [ "$order" = after ] && host_start
        sni_run "$base" "$order"
    fi
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    cleanup
    PIDS=()
}

# The StatusNotifierItem panel holds the program's item; it ends and comes back.
sni_run() {
    local base=$1 order=$2
    poll item_held || fail "$order" "the watcher holds no item of the program: $(items)"
    poll stand_in_gone || fail "$order" "the stand-in window stays with a notification area"
    shot "$base/2-panel.png"
    echo "$order: the watcher holds the program's item and no stand-in window shows"
    host_stop
    poll stand_in_shown || fail "$order" "no stand-in window once the watcher and panel ended"
    shot "$base/3-panel-gone.png"
    echo "$order: the monthly schedule stands in again once the watcher and panel ended"
    host_start
    poll item_held || fail "$order" "after a restart of the watcher it holds no item: $(items)"
    poll stand_in_gone || fail "$order" "the stand-in window stays after the panel came back"
    shot "$base/4-panel-again.png"
    echo "$order: held again after the watcher restarted, and the stand-in window gone again"
}

# The X11 tray docks the program's icon; it ends and comes back.
trayer_run() {
    local base=$1
    x11_tray_start
    poll find_icon || fail trayer "no icon of the program docked in the tray"
    poll stand_in_gone || fail trayer "the stand-in window stays with a tray"
    shot "$base/2-tray.png"
    echo "trayer: the icon is docked and no stand-in window shows"
    host_stop
    poll stand_in_shown || fail trayer "no stand-in window once the tray ended"
    shot "$base/3-tray-gone.png"
    echo "trayer: the monthly schedule stands in again once the tray ended"
    x11_tray_start
    poll find_icon || fail trayer "no icon docked in the tray started again"
    poll stand_in_gone || fail trayer "the stand-in window stays after the tray came back"
    shot "$base/4-tray-again.png"
    echo "trayer: docked again in the new tray, and the stand-in window gone again"
}

run before
run after
if command -v trayer >/dev/null; then
    run trayer
else
    echo "the X11 tray run is left out: it needs trayer (Debian: trayer)"
fi
echo "tray-host run passed; screenshots in $out"
