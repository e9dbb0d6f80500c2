#!/usr/bin/env bash
# wayland.sh PREFIX [OUTDIR]: the installed program on a Wayland compositor (a headless weston,
# no X server at all): a reminder put with pellmark-qdb comes up as a pop-up at start and is
# answered, the monthly schedule stands in for the missing notification area, and the program
# says nothing on standard error meanwhile. Windows are read through the accessibility bus.
# Status 77 ("skipped") without weston, a session bus, AT-SPI or Qt's Wayland plugin.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
source "$here/desktop-lib.sh"
desktop_arguments wayland "$@"

skip() {
    echo "skipped: $*"
    exit 77
}
missing=()
for t in weston dbus-daemon dbus-send; do command -v "$t" >/dev/null || missing+=("$t"); done
bus_launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$bus_launcher" ] || missing+=(at-spi-bus-launcher)
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=(python3-pyatspi)
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null || missing+=(qt6-wayland)
((${#missing[@]} == 0)) || skip "the Wayland run needs ${missing[*]} (Debian: weston dbus" \
    "at-spi2-core python3-pyatspi qt6-wayland)"
desktop_require_installed

desktop_fresh_user "$out"
unset DISPLAY
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-pellmark
trap desktop_stop EXIT
step "start a headless weston"
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --width=1024 \
    --height=768 >"$out/weston.log" 2>&1 &
PIDS+=($!)
poll test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || skip "weston did not start (see $out/weston.log)"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || skip "no session bus"
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
PIDS+=("${bus##*$'\n'}")
a11y_start "$out" || skip "the accessibility bus did not start (see $out/atspi.log)"

DATA="$XDG_DATA_HOME/pellmark"
mkdir -p "$DATA" && chmod 0700 "$DATA"
step "put a reminder due today with pellmark-qdb"
seed_due_reminder "$prefix/bin/pellmark-qdb" "$DATA" "WL due weekly" || fail "seed" "pellmark-qdb put failed"

step "start the installed program on Wayland"
# The Wayland client library keeps allocations for the life of the process, which a sanitizer
# build would report at the end as leaks.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 app_start "$prefix/bin/pellmark-launch"
windows() { /usr/bin/python3 "$here/wayland_windows.py" "$APP_PID" "$@"; }
step "the reminder's pop-up comes up and OK answers it"
windows '^Show Details$' OK || fail "pop-up" "see above"
step "the monthly schedule stands in for the notification area"
windows '^Monthly Schedule' || fail "stand-in window" "see above"
step "nothing was said on standard error"
[ -s "$out/app.log" ] && fail "start" "the program printed: $(head -5 "$out/app.log")"
step "end it with SIGTERM"
kill "$APP_PID"
app_wait_exit || fail "end" "it was still running ${WAIT}s after SIGTERM"
[ "$APP_STATUS" -eq 0 ] || fail "end" "it ended with status $APP_STATUS"
(cd "$DATA" && "$prefix/bin/pellmark-qdb" reminder.qdb list) | grep -q "WL due weekly" \
    || fail "end" "the reminder is no longer in reminder.qdb"
echo "passed: $STEPS steps; logs in $out"
