#!/usr/bin/env bash
# accessible-names.sh PROGRAM [OUTDIR]   The program's windows as a screen reader reads them.
#
# Starts PROGRAM (the built pellmark) as a new user would on a small X desktop with a session
# D-Bus and the accessibility bus, with Qt's accessibility bridge on. Opens the options, the event
# editor, the reminder editor, set-an-alarm and the address book from the tray menu (keys sent by
# xdotool) and reads each through AT-SPI (accessible_names.py): every control has a name, no two
# controls of a window share one, and the controls named here are found by their names.
# Exit status: 0 when every window passed; 1 with "FAILED: ..."; 77 with "skipped: ..." when the
# desktop or the accessibility bus cannot be started here.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$here/desktop-lib.sh"

[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [OUTDIR]" >&2; exit 2; }
program="$(cd "$(dirname "$1")" 2>/dev/null && pwd)/$(basename "$1")"
[ -x "$program" ] || { echo "FAILED: no program $1" >&2; exit 1; }
out="${2:-$(mktemp -d "${TMPDIR:-/tmp}/pellmark-a11y.XXXXXX")}"
mkdir -p "$out" && out="$(cd "$out" && pwd)"

skip() {
    echo "skipped: $*"
    exit 77
}

missing=()
for t in Xvfb openbox xdotool xprop xwininfo xdpyinfo dbus-launch dbus-send trayer; do
    command -v "$t" >/dev/null || missing+=("$t")
done
# The system's Python, which the Debian package of the AT-SPI binding is installed for.
python=/usr/bin/python3
[ -x "$python" ] || missing+=("$python")
bus_launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$bus_launcher" ] || missing+=("at-spi-bus-launcher")
((${#missing[@]} == 0)) || skip "the screen-reader test needs ${missing[*]} (Debian: xvfb openbox" \
    "xdotool x11-utils dbus-x11 trayer at-spi2-core python3-pyatspi)"
"$python" -c "import pyatspi" 2>/dev/null || skip "python3-pyatspi is not installed"
TRAY=trayer

desktop_fresh_user "$out"
trap desktop_stop EXIT
desktop_start "$out" || skip "the X desktop did not come up here (see $out/*.log)"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "no session D-Bus could be started"
a11y_start "$out" || skip "the accessibility bus did not start (see $out/atspi.log)"

DATA="$XDG_DATA_HOME/pellmark"
mkdir -p "$DATA" && chmod 0700 "$DATA"
step "start the program"
# shellcheck disable=SC2016  # expanded by the inner shell
app_start sh -c 'cd "$1" && exec "$2"' sh "$DATA" "$program"
tray_wait_icon || fail "tray icon" "no icon of the program in the notification area after ${WAIT}s"

# The tray menu. A click that comes while a window that just closed hands the focus back can go
# unseen by the icon: it is clicked again, three times at most.
menu_open_again() {
    local try
    for try in 1 2 3; do
        app_gone && return 1
        xdotool mousemove --window "$ICON" 8 8 click 3
        WAIT=5 poll find_menu && return 0
        [ "$try" -lt 3 ] && note "the tray menu did not open on click $try; clicked again"
    done
    return 1
}

# read_window LETTER TITLE NAME...: the tray menu's LETTER opens the window titled TITLE, whose
# controls are then read through AT-SPI, the NAMEs among them; the window is closed again.
read_window() {
    local letter=$1 title=$2 w
    shift 2
    step "$title: opened from the tray menu and read through AT-SPI"
    menu_open_again || fail "$title" "the tray menu did not open"
    xdotool key "$letter"
    menu_wait_closed || fail "$title" "the menu stayed open after \"$letter\""
    w=$(wait_window "^$title") || fail "$title" "the menu's \"$letter\" brought up no such window"
    remember "$title" "$w"
    "$python" "$here/accessible_names.py" "$APP_PID" "^$title" "$@" || fail "$title" "see above"
    close_window "$title"
}

read_window o "Event Type Editor" "Header: Font" "Calendar Background: Colour" "Day Name Font: Font"
read_window e "Event Editor" "Name" "Sound File to Play" "Picture" "Event types"
read_window r "Database" "Date Text" "Reminder Due" "Reminders"
read_window l "Set Alarm"
read_window b "Address Book" "Names"

step "Close from the tray menu"
menu_open_again || fail "Close" "the menu did not open"
xdotool key c
app_wait_exit || fail "Close" "the program was still running ${WAIT}s after Close"
echo "every window's controls are named and told apart"
