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
# Where the panel came after the program (the program's own StatusNotifierItem), the item must be
# titled "Pellmark" and export its menu over com.canonical.dbusmenu: the layout is read with
# GetLayout and a click on "Set An Alarm" sent with Event must bring up the alarm window. The
# program runs in the user's data directory there, so it must hold org.pellmark.Pellmark:
# org.freedesktop.Application.Activate must bring up the calendar and org.pellmark.Pellmark1's
# ShowWindow the event editor; a second program in another data directory must run without the
# name. The login entry an earlier version wrote (pellmark.desktop) must have been renamed.
set -u
prefix=$1
out="${2:-$(mktemp -d "${TMPDIR:-/tmp}/pellmark-trayhost.XXXXXX")}"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$(dirname "$0")/desktop-lib.sh"
SHOTS=$out
missing=()
for t in Xvfb dbus-daemon dbus-send gdbus xdotool status-notifier-watcher gtk-sni-tray-standalone; do
    command -v "$t" >/dev/null || missing+=("$t")
done
if ((${#missing[@]})); then
    echo "skipped: the tray-host run needs ${missing[*]} (Debian: xvfb dbus libglib2.0-bin xdotool" \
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
# The process owning a bus name.
name_pid() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null |
        sed -n 's/^ *uint32 //p'
}
# The item of process PID (the program's by default), as the watcher names it: a bus name or a
# unique name, with the object path after a slash when it is not the usual one.
held_item() {
    local name
    for name in $(items | grep -o 'string "[^"]*"' | cut -d'"' -f2); do
        [ "$(name_pid "${name%%/*}")" = "${1:-$APP_PID}" ] && echo "$name" && return 0
    done
    return 1
}
item_held() { held_item "$@" >/dev/null; }
shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
stand_in_shown() { shown '^Monthly Schedule'; }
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
    export XDG_DATA_HOME="$base/home/.local/share"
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
    # After the panel: the user's data directory, where the program takes its name on the bus,
    # with the login entry of an earlier version.
    local data="$base/data"
    if [ "$order" = after ]; then
        data="$XDG_DATA_HOME/pellmark"
        mkdir -p "$data" "$XDG_CONFIG_HOME/autostart"
        printf '[Desktop Entry]\nType=Application\nName=Pellmark\nExec=%s\n' \
            "$prefix/bin/pellmark-launch" >"$XDG_CONFIG_HOME/autostart/pellmark.desktop"
    fi
    (cd "$data" && exec "$prefix/bin/pellmark" --data-dir "$data") >"$out/app.log" 2>&1 &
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
    if [ "$order" = after ]; then
        menu_run "$base"
        bus_name_run "$base"
    fi
}

# The program's own item: its title and its menu over com.canonical.dbusmenu, a click on an item.
menu_run() {
    local base=$1 item service path menu layout id
    item=$(held_item) || fail menu "the watcher holds no item of the program"
    service=${item%%/*}
    path=/StatusNotifierItem
    [ "$item" != "$service" ] && path=/${item#*/}
    item_property() {
        gdbus call --session --dest "$service" --object-path "$path" \
            --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
    }
    item_property Title | grep -q "'Pellmark'" ||
        fail menu "the item's title is not Pellmark: $(item_property Title 2>&1)"
    menu=$(item_property Menu | grep -o "objectpath '[^']*'" | cut -d"'" -f2)
    if [ -z "$menu" ] || [ "$menu" = / ]; then
        fail menu "the item names no menu: $(item_property Menu 2>&1)"
    fi
    layout=$(gdbus call --session --dest "$service" --object-path "$menu" \
        --method com.canonical.dbusmenu.GetLayout -- 0 -1 '[]' 2>&1) ||
        fail menu "GetLayout failed: $layout"
    echo "$layout" >"$base/menu-layout.txt"
    for label in _Help "Add/Edit _Reminders" "Set An A_larm" "_View Calendar" _Close; do
        grep -qF "'$label'" <<<"$layout" || fail menu "the menu read over the bus has no $label: $layout"
    done
    id=$(grep -o "<([0-9]*, {[^}]*}" <<<"$layout" | grep -F "'Set An A_larm'" | sed 's/^<(\([0-9]*\),.*/\1/')
    [ -n "$id" ] || fail menu "no item number for Set An Alarm in $layout"
    echo "after: the item is titled Pellmark and its menu, read over the bus, is the tray menu"
    shown '^Set Alarm$' && fail menu "the alarm window is up before the click"
    gdbus call --session --dest "$service" --object-path "$menu" \
        --method com.canonical.dbusmenu.Event "$id" clicked '<0>' 0 >/dev/null ||
        fail menu "the click was refused"
    poll shown '^Set Alarm$' || fail menu "a click on Set An Alarm over the bus brought up no alarm window"
    shot "$base/5-menu-click.png"
    echo "after: a click on Set An Alarm sent over the bus brought up the alarm window"
}

# The program in the user's data directory holds org.pellmark.Pellmark; another one runs without.
bus_name_run() {
    local base=$1 autostart="$XDG_CONFIG_HOME/autostart" other_pid
    [ "$(name_pid org.pellmark.Pellmark)" = "$APP_PID" ] ||
        fail "bus name" "org.pellmark.Pellmark is not the program's (owner process: $(name_pid org.pellmark.Pellmark))"
    [ -e "$autostart/pellmark.desktop" ] && fail "login entry" "the old pellmark.desktop is still there"
    grep -q "pellmark-launch" "$autostart/org.pellmark.Pellmark.desktop" 2>/dev/null ||
        fail "login entry" "pellmark.desktop was not renamed to org.pellmark.Pellmark.desktop"
    echo "after: the login entry pellmark.desktop of an earlier version was renamed"
    app_call() {
        gdbus call --session --dest org.pellmark.Pellmark --object-path /org/pellmark/Pellmark \
            --method "$@"
    }
    # The calendar went with the stand-in's time (sni_run saw to it).
    stand_in_gone || fail "bus name" "the calendar is up before Activate"
    app_call org.freedesktop.Application.Activate '{}' >/dev/null || fail "bus name" "Activate was refused"
    poll stand_in_shown || fail "bus name" "Activate brought up no calendar"
    app_call org.pellmark.Pellmark1.ShowWindow event-types >/dev/null ||
        fail "bus name" "ShowWindow was refused"
    poll shown '^Event Editor$' || fail "bus name" "ShowWindow event-types brought up no event editor"
    local refused
    refused=$(app_call org.pellmark.Pellmark1.ShowWindow printer 2>&1) &&
        fail "bus name" "ShowWindow printer was not refused"
    grep -q 'no window named "printer"' <<<"$refused" || fail "bus name" "the refusal says: $refused"
    shot "$base/6-bus-name.png"
    echo "after: org.pellmark.Pellmark is the program's; Activate brought up the calendar, ShowWindow the event editor"
    mkdir -p "$base/other"
    (cd "$base/other" && exec "$prefix/bin/pellmark" --data-dir "$base/other") >"$base/other.log" 2>&1 &
    other_pid=$!
    PIDS+=("$other_pid")
    poll item_held "$other_pid" || fail "bus name" "the program in another data directory did not come up"
    kill -0 "$other_pid" 2>/dev/null || fail "bus name" "the program in another data directory ended"
    [ "$(name_pid org.pellmark.Pellmark)" = "$APP_PID" ] ||
        fail "bus name" "the name moved to $(name_pid org.pellmark.Pellmark)"
    echo "after: a second program in another data directory runs without the name"
    kill "$other_pid"
    wait "$other_pid" 2>/dev/null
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
