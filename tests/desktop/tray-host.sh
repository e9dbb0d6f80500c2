#!/usr/bin/env bash
# tray-host.sh PREFIX [OUT]: the tray icon on a StatusNotifierItem panel, under Xvfb with a private
# session bus. Twice: with the watcher and its panel (status-notifier-watcher,
# gtk-sni-tray-standalone) started before the program, and started 3 s after it. Each time the
# watcher must come to hold the program's item and the program's stand-in window (the monthly
# schedule, shown while no notification area is known) must be gone; then the watcher and panel
# are restarted and must hold the item again. Says "skipped" (status 77) without the tools.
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

run() {
    local order=$1 base="$out/$1"
    mkdir -p "$base/home" "$base/data"
    mkdir -m 0700 -p "$base/run"
    export HOME="$base/home" XDG_CONFIG_HOME="$base/home/.config" XDG_RUNTIME_DIR="$base/run"
    export QT_QPA_PLATFORM=xcb
    : >"$base/display"
    Xvfb -displayfd 3 -noreset -screen 0 1024x600x24 -nolisten tcp 3>"$base/display" \
        >"$base/xvfb.log" 2>&1 &
    PIDS+=($!)
    poll grep -q '^[0-9]' "$base/display" || fail "$order" "Xvfb did not start"
    export DISPLAY=":$(head -1 "$base/display")"
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "$order" "no session bus"
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    PIDS+=("${bus##*$'\n'}")
    if command -v openbox >/dev/null; then
        openbox >"$base/openbox.log" 2>&1 &
        PIDS+=($!)
    fi
    [ "$order" = before ] && host_start
    (cd "$base/data" && exec "$prefix/bin/pellmark") >"$out/app.log" 2>&1 &
    APP_PID=$!
    PIDS+=($!)
    if [ "$order" = after ]; then
        poll stand_in_shown || fail after "no stand-in window without a notification area"
        echo "after: the monthly schedule stands in while no notification area is there"
        sleep 3
        host_start
    fi
    poll item_held || fail "$order" "the watcher holds no item of the program: $(items)"
    poll stand_in_gone || fail "$order" "the stand-in window stays with a notification area"
    command -v import >/dev/null && import -window root "$base/panel.png" 2>/dev/null
    echo "$order: the watcher holds the program's item and no stand-in window shows"
    host_stop
    host_start
    poll item_held || fail "$order" "after a restart of the watcher it holds no item: $(items)"
    echo "$order: held again after the watcher restarted"
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    cleanup
    PIDS=()
}

run before
run after
echo "tray-host run passed; screenshots in $out"
