#!/usr/bin/env bash
# notifications.sh PREFIX [OUTDIR]   Reminders told of in desktop notifications and answered there.
#
# PREFIX is where a build was installed; nothing is built here. On a small X desktop with a
# session bus (see desktop-lib.sh) a notification server of the run's own
# (notification_server.py) records every call it receives. Two reminders are due at start-up:
# one of an event type with a picture, whose description holds markup characters, and one
# without. The server answers the first notification by its "acknowledge" action, which must
# close that pop-up unclicked; the second pop-up is answered with its OK button, which must close
# its notification. The script checks what each Notify call carried.
#
# Exit status: 0 when every step passed; 1 with "FAILED: <step>: <cause>"; 77 with "skipped: ..."
# when the desktop tools, dbus-launch or the server's Python modules are missing.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$here/desktop-lib.sh"

desktop_arguments notifications "$@"
desktop_require_tools || exit 77
command -v dbus-launch >/dev/null || { echo "skipped: the run needs dbus-launch (Debian: dbus-x11)"; exit 77; }
command -v convert >/dev/null || { echo "skipped: the run needs convert (Debian: imagemagick)"; exit 77; }
/usr/bin/python3 -c "import dbus, gi" 2>/dev/null \
    || { echo "skipped: the run needs python3-dbus and python3-gi"; exit 77; }
desktop_require_installed

desktop_fresh_user "$out"
trap desktop_stop EXIT
DATA="$XDG_DATA_HOME/pellmark"
qdb() { (cd "$DATA" && "$prefix/bin/pellmark-qdb" "$@"); }
mkdir -p "$XDG_DATA_HOME" && mkdir -m 0700 "$DATA"
calls="$out/notifications.jsonl"
rm -f "$calls"

step "seed an event type with a picture and two reminders due today"
convert -size 4x2 xc:red "$DATA/bins.png" || fail "seed" "convert could not make the picture"
printf '%s\0' "" "Bins" "$DATA/bins.png" | qdb Events.qdb put "Bins" \
    || fail "seed" "pellmark-qdb put into Events.qdb failed"
# Written as seed_due_reminder writes them: year first, read alike by every first start.
today=$(date +%Y/%m/%d)
# The 13 texts: next reminder date, program, event date, date text, event type, description,
# event frequency, first reminder, reminder frequency, show picture, cancelled, show text, alarm.
seed() {
    printf '%s\0' "$today" "" "$today" "$1" "$2" "$3" 1 0 -1 N N N - \
        | qdb reminder.qdb put "$today $1" || fail "seed" "pellmark-qdb put \"$1\" failed"
}
seed "Bin day" "Bins" "<b>Bins</b> & recycling"
seed "Call home" "" "Ask about Sunday"

desktop_start "$out" || fail "desktop" "the X desktop did not come up (see $out/*.log)"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "desktop" "no session bus came up"
step "start the notification server on the session bus"
/usr/bin/python3 "$here/notification_server.py" "$calls" acknowledge >"$out/server.log" 2>&1 &
PIDS+=($!)
server_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null \
        | grep -q "boolean true"
}
poll server_up || fail "server" "the notification server did not take its name (see $out/server.log)"

step "start the program: the first reminder's notification goes out"
app_start "$prefix/bin/pellmark-launch"
popup=$(wait_window "^Show Details$") || fail "pop-up" "no reminder came up"
remember popup "$popup"
count() { [ -s "$calls" ] && [ "$(grep -c "\"call\": \"$1\"" "$calls")" -ge "$2" ]; }
poll count Notify 1 || fail "notify" "no Notify call reached the server"
shot first

# check_notify ID: the Notify call of that id as the program should have made it.
check_notify() {
    /usr/bin/python3 - "$calls" "$1" <<'PY'
import json, sys
calls = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
n = next(c for c in calls if c["call"] == "Notify" and c["id"] == int(sys.argv[2]))
problems = []
def expect(what, seen, wanted):
    if seen != wanted:
        problems.append(f"{what}: {seen!r}, not {wanted!r}")
expect("app", n["app"], "Pellmark")
expect("icon", n["icon"], "")
expect("actions", n["actions"], ["acknowledge", "OK", "snooze", "Snooze 15 minutes"])
expect("expiry", n["timeout"], -1)
expect("urgency", n["hints"].get("urgency"), 1)
if "image-path" in n["hints"]:
    problems.append("the picture went as a path")
if n["summary"] == "Bin day":
    expect("body", n["body"], "Bins\n&lt;b&gt;Bins&lt;/b&gt; &amp; recycling")
    image = n["hints"].get("image-data")
    expect("picture", image and [image["width"], image["height"], image["channels"],
                                 image["first"]], [4, 2, 4, [255, 0, 0, 255]])
elif n["summary"] == "Call home":
    expect("body", n["body"], "Ask about Sunday")
    expect("picture", "image-data" in n["hints"], False)
else:
    problems.append(f"summary {n['summary']!r}")
print(f"  Notify {n['id']}: {n['summary']!r} / {n['body']!r}")
if problems:
    print("  " + "; ".join(problems))
    sys.exit(1)
PY
}
check_notify 1 || fail "notify" "the first Notify call carried the wrong texts"

step "the server answers it by its action: the pop-up closes unclicked"
poll count ActionInvoked 1 || fail "answer" "the server did not answer"
# The same window brings the second reminder up once the first is answered.
poll count Notify 2 || fail "answer" "the first pop-up was not answered by the notification"
check_notify 2 || fail "notify" "the second Notify call carried the wrong texts"
popup=$(wait_window "^Show Details$") || fail "pop-up" "the second reminder did not come up"
remember popup "$popup"
shot second
if count CloseNotification 1; then fail "answer" "the program closed a notification the server answered"; fi

step "OK in the second pop-up closes its notification"
click_in popup 388 157
wait_gone popup || fail "pop-up" "OK left the pop-up open"
poll count CloseNotification 1 || fail "close" "the answered pop-up left its notification open"
grep -q '"call": "CloseNotification", "id": 2' "$calls" \
    || fail "close" "the wrong notification was closed: $(grep CloseNotification "$calls")"
echo "  the server received:"
indent <"$calls"

step "end it with SIGTERM"
kill "$APP_PID"
app_wait_exit || fail "end" "it was still running ${WAIT}s after SIGTERM"
[ "$APP_STATUS" -eq 0 ] || fail "end" "it ended with status $APP_STATUS"
echo "passed: $STEPS steps; screenshots: $SHOTS"
