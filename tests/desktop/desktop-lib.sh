# Helpers of run-desktop.sh: the X desktop, the program's windows found by name, keys and
# screenshots. Every wait polls with a deadline of $WAIT seconds; nothing sleeps for long.
# shellcheck shell=bash

WAIT=${PELLMARK_DESKTOP_WAIT:-15}
STEPS=0
SHOT_COUNT=0
declare -A WINDOWS=()
PIDS=()

step() {
    STEPS=$((STEPS + 1))
    echo "step $STEPS: $*"
}

note() { echo "  note: $*"; }
# Lines shown under a step, set in by four blanks.
indent() { sed 's/^/    /'; }

fail() {
    echo "FAILED: $1: $2"
    if [ -n "${DISPLAY:-}" ] && [ -n "${SHOTS:-}" ]; then
        import -window root "$SHOTS/failure.png" 2>/dev/null && echo "  the screen then: $SHOTS/failure.png"
    fi
    if [ -s "${out:-/nonexistent}/app.log" ]; then
        echo "  the program's output:"
        sed 's/^/    /' "$out/app.log" | tail -20
    fi
    [ -n "${SHOTS:-}" ] && echo "screenshots: $SHOTS"
    exit 1
}

# Polls COMMAND until it succeeds or $WAIT seconds have gone.
poll() {
    local deadline=$((SECONDS + WAIT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# desktop_arguments NAME PREFIX [OUTDIR]: sets prefix to the install prefix (absolute) and out to
# OUTDIR, else a new temporary folder pellmark-NAME.XXXXXX; ends the run on a usage error.
desktop_arguments() {
    local name="$1"
    shift
    [ $# -ge 1 ] || { echo "usage: $0 PREFIX [OUTDIR]" >&2; exit 2; }
    prefix="$(cd "$1" 2>/dev/null && pwd)" || { echo "FAILED: no install prefix $1" >&2; exit 1; }
    out="${2:-$(mktemp -d "${TMPDIR:-/tmp}/pellmark-$name.XXXXXX")}"
    mkdir -p "$out" && out="$(cd "$out" && pwd)"
}

# The installed programs every run drives; a missing one fails the run.
desktop_require_installed() {
    local f
    for f in pellmark pellmark-launch pellmark-qdb; do
        [ -x "$prefix/bin/$f" ] || fail "installed program" "$prefix/bin/$f is missing"
    done
}

desktop_require_tools() {
    local missing=() t
    for t in Xvfb openbox xdotool xprop xwininfo import; do
        command -v "$t" >/dev/null || missing+=("$t")
    done
    if command -v trayer >/dev/null; then
        TRAY=trayer
    elif command -v stalonetray >/dev/null; then
        TRAY=stalonetray
    else
        missing+=("trayer or stalonetray")
    fi
    if ((${#missing[@]})); then
        echo "skipped: the desktop run needs ${missing[*]} (Debian: xvfb openbox xdotool" \
            "x11-utils imagemagick trayer)"
        return 1
    fi
}

# A new user: an empty home and XDG folders of its own, the program on X.
desktop_fresh_user() {
    local base=$1
    rm -rf "${base:?}/home" "${base:?}/run" "${base:?}/screenshots"
    mkdir -p "$base/home" "$base/screenshots"
    mkdir -m 0700 "$base/run"
    export HOME="$base/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
    export XDG_RUNTIME_DIR="$base/run"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
    SHOTS="$base/screenshots"
}

display_up() { xdpyinfo >/dev/null 2>&1 || xprop -root _NET_NONE >/dev/null 2>&1; }
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
# The window the icons are embedded in: trayer's "panel", stalonetray's own.
tray_up() {
    local w
    for w in $(xdotool search --class "^$TRAY\$" 2>/dev/null); do
        if [ "$TRAY" = stalonetray ] || [ "$(xdotool getwindowname "$w" 2>/dev/null)" = panel ]; then
            TRAY_WINDOW=$w
            return 0
        fi
    done
    return 1
}

display_told() { grep -q '^[0-9]' "$1"; }

desktop_start() {
    local base=$1
    # Xvfb picks a free display itself and names it once it accepts clients; -noreset keeps it
    # from starting over (and refusing connections meanwhile) each time its last client leaves.
    : >"$base/display"
    Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$base/display" \
        >"$base/xvfb.log" 2>&1 &
    PIDS+=($!)
    poll display_told "$base/display" || return 1
    DISPLAY=":$(head -1 "$base/display")"
    export DISPLAY
    poll display_up || return 1
    if command -v dbus-launch >/dev/null; then
        eval "$(dbus-launch --sh-syntax)"
        PIDS+=("$DBUS_SESSION_BUS_PID")
    fi
    openbox >"$base/openbox.log" 2>&1 &
    PIDS+=($!)
    poll wm_up || return 1
    if [ "$TRAY" = trayer ]; then
        trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
            --transparent false --tint 0x333333 >"$base/tray.log" 2>&1 &
    else
        stalonetray --geometry 4x1-0+0 --icon-size 32 >"$base/tray.log" 2>&1 &
    fi
    PIDS+=($!)
    poll tray_up || return 1
}

desktop_stop() {
    local p
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
    for ((p = ${#PIDS[@]} - 1; p >= 0; p--)); do kill "${PIDS[p]}" 2>/dev/null; done
    wait 2>/dev/null
}

app_start() {
    "$@" >"$out/app.log" 2>&1 &
    APP_PID=$!
}

app_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }

app_wait_exit() {
    poll app_gone || return 1
    wait "$APP_PID"
    # shellcheck disable=SC2034  # read by run-desktop.sh
    APP_STATUS=$?
    APP_PID=
}

# The program's icon: a window of the program's process nested in the notification area.
find_icon() {
    local w
    for w in $(xwininfo -tree -id "$TRAY_WINDOW" 2>/dev/null | awk '/^ +0x/ {print $1}'); do
        [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$APP_PID" ] && { ICON=$w; return 0; }
    done
    return 1
}

tray_wait_icon() {
    step "wait for the tray icon"
    poll find_icon
}

# The visible pop-up menu of the program, if any: an override-redirect window of its own other
# than the icon, larger than a tip.
find_menu() {
    local w info width height
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        [ "$w" = "$((ICON))" ] && continue
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        grep -q "Override Redirect State: yes" <<<"$info" || continue
        width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
        height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
        [ "${width:-0}" -ge 100 ] && [ "${height:-0}" -ge 100 ] && return 0
    done
    return 1
}

menu_open() {
    app_gone && return 1
    xdotool mousemove --window "$ICON" 8 8 click 3
    poll find_menu
}

menu_wait_closed() { poll eval '! find_menu'; }

# WINDOW id of the visible window of the program whose name matches the pattern.
wait_window() {
    local pattern=$1 deadline=$((SECONDS + WAIT)) w
    while :; do
        w=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "$pattern" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        [ "$SECONDS" -lt "$deadline" ] || return 1
        app_gone && return 1
        sleep 0.1
    done
}

remember() { WINDOWS[$1]=$2; }

# Shot NAME: the whole screen once the windows have drawn themselves.
shot() {
    SHOT_COUNT=$((SHOT_COUNT + 1))
    sleep 0.3
    local file
    file="$SHOTS/$(printf '%02d' "$SHOT_COUNT")-$1.png"
    import -window root "$file" 2>/dev/null || fail "screenshot" "import could not take $file"
}

# open_from_menu LETTER PATTERN NAME: the menu item with that mnemonic brings up the window.
open_from_menu() {
    local letter=$1 pattern=$2 name=$3 w
    step "tray menu: $name"
    menu_open || fail "$name" "the tray menu did not open"
    xdotool key "$letter"
    menu_wait_closed || fail "$name" "the menu stayed open after \"$letter\""
    w=$(wait_window "$pattern") || fail "$name" "the menu's \"$letter\" brought up no window named $pattern"
    remember "$name" "$w"
    shot "$name"
}

activate() {
    xdotool windowactivate --sync "${WINDOWS[$1]}" >/dev/null 2>&1 \
        || fail "$1" "the window could not be brought to the front"
}

visible() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
wait_gone() { poll eval "! visible ${WINDOWS[$1]}"; }

# Closes a window as a user does with the keyboard: Escape, else the window manager's Alt+F4.
close_window() {
    local name=$1
    activate "$name"
    xdotool key Escape
    if ! WAIT=2 wait_gone "$name"; then
        activate "$name"
        xdotool key alt+F4
        wait_gone "$name" || fail "$name" "neither Escape nor Alt+F4 closed the window"
        note "$name: Escape does not close it; Alt+F4 did"
    fi
}

# A message box of the program (a dialog window) now on the screen: its title in MESSAGE, its
# window in MESSAGE_WINDOW.
find_message() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_DIALOG"; then
            MESSAGE=$(xdotool getwindowname "$w")
            MESSAGE_WINDOW=$w
            return 0
        fi
    done
    return 1
}

# wait_stored WHAT FILE TEXT: polls until "pellmark-qdb FILE list" holds TEXT, failing at once
# when the program shows a message instead.
wait_stored() {
    local what=$1 file=$2 text=$3 deadline=$((SECONDS + WAIT))
    until (cd "$DATA" && "$QDB" "$file" list 2>/dev/null) | grep -qiF -- "$text"; do
        if find_message; then
            shot "$what-message"
            fail "$what" "a message came up instead (window \"$MESSAGE\"; see the last screenshot)"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "$what" "$file holds no \"$text\" after ${WAIT}s"
        sleep 0.1
    done
}

# Clicks at X,Y inside the named window (its client area).
click_in() {
    xdotool mousemove --window "${WINDOWS[$1]}" "$2" "$3" click 1
}

# A button's Alt letter clicks it once its 100 ms press animation is over: what is typed before
# then would land in the fields the click is about to clear.
press_button() {
    xdotool key "$1"
    sleep 0.25
}

# The icon's picture as shown on the screen (a checksum of its pixels).
icon_picture() {
    # shellcheck disable=SC2034  # set by the eval, as xdotool names them
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$ICON")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage rgb:- 2>/dev/null | md5sum
}

# Does the icon change its picture within a second and a half? An animation shows a new picture
# every 100 ms.
icon_animated() {
    local first now
    first=$(icon_picture)
    for _ in $(seq 10); do
        sleep 0.15
        now=$(icon_picture)
        [ "$now" != "$first" ] && return 0
    done
    return 1
}

# choose_file PATTERN NAME PATH: the file dialog named PATTERN comes up (a message in its place
# fails the step, naming the message's window), PATH is typed as its file name and taken.
choose_file() {
    local pattern=$1 name=$2 path=$3 w deadline=$((SECONDS + WAIT))
    until w=$(WAIT=0 wait_window "$pattern"); do
        if find_message && ! [[ "$MESSAGE" =~ $pattern ]]; then
            shot "$name-message"
            fail "$name" "a message came up in place of the file dialog (window \"$MESSAGE\"; see the last screenshot)"
        fi
        app_gone && fail "$name" "the program ended in place of bringing up the file dialog"
        [ "$SECONDS" -lt "$deadline" ] || fail "$name" "no file dialog named $pattern came up"
        sleep 0.1
    done
    remember "$name" "$w"
    activate "$name"
    xdotool key ctrl+a
    xdotool type --delay 20 "$path"
    shot "$name"
    xdotool key Return
    wait_gone "$name" || fail "$name" "Return left the file dialog open"
}

# dismiss_message NAME: a message of the program comes up; its screenshot is taken and Return
# closes it.
dismiss_message() {
    local name=$1
    poll find_message || fail "$name" "no message came up"
    remember "$name" "$MESSAGE_WINDOW"
    shot "$name"
    activate "$name"
    xdotool key Return
    wait_gone "$name" || fail "$name" "Return left the message open"
}

# seed_due_reminder QDB DATA TEXT: puts into DATA/reminder.qdb, with the tool QDB, a weekly
# reminder whose event and reminder date are today: a start brings it up. Its date is written
# year first, which no other date style reads, so that the program takes that style from the store
# whatever the system's date order. Its 13 texts, each ended by a zero byte: next reminder date, program, event
# date, date text, event type, description, event frequency, first reminder, reminder frequency,
# show picture, cancelled, show text, alarm time.
seed_due_reminder() {
    local today
    today=$(date +%Y/%m/%d)
    printf '%s\0' "$today" "" "$today" "$3" "" "About $3" 1 0 -1 N N N - \
        | (cd "$2" && "$1" reminder.qdb put "$today $3")
}

# a11y_start BASE: the accessibility bus (AT-SPI) beside the session bus, and Qt told to serve it,
# so that the program's windows can be read as a screen reader reads them; false when the bus did
# not come up (its log: BASE/atspi.log).
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
a11y_start() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/atspi.log" 2>&1 &
    PIDS+=($!)
    poll a11y_bus_up || return 1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}
