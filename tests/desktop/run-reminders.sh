#!/usr/bin/env bash
# run-reminders.sh PREFIX [OUTDIR]   Reminders coming up in the installed program, as a user sees them.
#
# PREFIX is where a build was installed (cmake --install BUILD --prefix PREFIX); nothing is built
# here. A new user's reminder store is filled with PREFIX/bin/pellmark-qdb put: a weekly reminder
# missed two days ago, a one-off missed three days ago, a weekly one due today, one whose alarm
# rings a minute or two from now, and two whose program appends a line to a file (one due today,
# one whose alarm passed this morning). The program is then started on a small X desktop with a
# tray (see desktop-lib.sh), every pop-up is answered with its OK button, and the script checks
# today.txt, that each program ran exactly once, and with pellmark-qdb that every reminder brought
# up was moved on under its new key and that the one-off is gone.
#
# Exit status: 0 when every step passed; 1 with "FAILED: <step>: <cause>"; 77 with "skipped: ..."
# when the desktop tools are missing or the clock is too near midnight for the alarm.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$here/desktop-lib.sh"

desktop_arguments reminders "$@"

desktop_require_tools || exit 77
command -v xev >/dev/null || { echo "skipped: the reminders run needs xev (Debian: x11-utils)"; exit 77; }
desktop_require_installed

# The alarm rings at the start of the next minute, or of the one after when less than 25 s are
# left for the start-up; the whole run stays inside one day.
now=$(date +%s)
alarm_at=$(((now / 60 + 1) * 60))
[ $((alarm_at - now)) -lt 25 ] && alarm_at=$((alarm_at + 60))
if [ "$(date -d "@$((alarm_at + 120))" +%F)" != "$(date -d "@$now" +%F)" ]; then
    echo "skipped: too near midnight for an alarm on the same day"
    exit 77
fi
alarm=$(date -d "@$alarm_at" +%H:%M)

desktop_fresh_user "$out"
trap 'desktop_stop; [ -n "${XEV_PID:-}" ] && kill "$XEV_PID" 2>/dev/null' EXIT
DATA="$XDG_DATA_HOME/pellmark"
QDB="$prefix/bin/pellmark-qdb"
qdb() { (cd "$DATA" && "$QDB" "$@"); }
mkdir -p "$XDG_DATA_HOME" && mkdir -m 0700 "$DATA"

# --- the store --------------------------------------------------------------------------------
# A new user's settings keep the default date style, day/month/year: keys and stored dates are
# written that way, and the tool prints them as YYYY-MM-DD.
day() { date -d "$1 days" +%d/%m/%Y; }
iso() { date -d "$1 days" +%F; }
made="$out/made.txt"
rm -f "$made"
program="$out/make-line.sh"
# shellcheck disable=SC2016  # "$1" is the helper's own argument
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$made" >"$program"
chmod +x "$program"

step "seed reminder.qdb with pellmark-qdb put"
# seed EVENT-DAY NEXT-DAY TEXT FREQUENCY ALARM [PROGRAM]: the 13 texts, each ended by a zero byte:
# next reminder date, program, event date, date text, event type, description, event frequency,
# first reminder, reminder frequency, show picture, cancelled, show text, alarm time.
seed() {
    local key
    key="$(day "$1") $3"
    printf '%s\0' "$(day "$2")" "${6:-}" "$(day "$1")" "$3" "" "About $3" "$4" 0 -1 N N N "$5" \
        | qdb reminder.qdb put "$key" || fail "seed" "pellmark-qdb put \"$key\" failed"
}
seed -2 -2 "BB missed weekly" 1 -
seed -3 -3 "BB one-off missed" 0 -
seed 0 0 "BB due weekly" 1 -
seed 0 0 "BB alarm" 1 "$alarm"
seed 0 0 "BB program due" 1 - "$program due"
seed 0 0 "BB program late" 1 00:00 "$program late"
# The tool reads the keys' dates as the program will.
due=$(qdb reminder.qdb due) || fail "seed" "pellmark-qdb due failed"
for text in "BB missed weekly" "BB one-off missed" "BB due weekly" "BB alarm" "BB program due" \
    "BB program late"; do
    grep -qF "$text" <<<"$due" || fail "seed" "pellmark-qdb due does not list \"$text\": $due"
done
echo "  alarm at $alarm; pellmark-qdb due:"
indent <<<"$due"

desktop_start "$out" || fail "desktop" "the X desktop did not come up (see $out/*.log)"

# --- the pop-ups ------------------------------------------------------------------------------
# Each pop-up is watched by xev from when it is found: a reminder's pop-up counts as answered when
# its window is hidden or destroyed, and the next one is a window shown after that, so that one
# reminder's pop-up is never taken for the next one's.
ANSWERED=0
POPUP=
XEV_LOG="$out/popup-events.log"
# The last of the window's map events in the log: Map, Unmap or Destroy.
last_event() { grep -oE "^(MapNotify|UnmapNotify|DestroyNotify)" "$XEV_LOG" 2>/dev/null | tail -1; }
answered() {
    case "$(last_event)" in UnmapNotify | DestroyNotify) return 0 ;; esac
    ! visible "$POPUP"
}
# A visible pop-up other than the one answered last, or that one shown again.
find_next_popup() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Show Details$" 2>/dev/null); do
        if [ "$w" != "$POPUP" ] || [ "$(last_event)" = MapNotify ]; then
            NEXT=$w
            return 0
        fi
    done
    return 1
}
# answer_popup NAME: waits for the next pop-up, screenshots it and clicks its OK button.
answer_popup() {
    local name=$1
    step "pop-up $((ANSWERED + 1)): $name, OK"
    poll find_next_popup || fail "$name" "no pop-up came up within ${WAIT}s"
    if [ "$NEXT" != "$POPUP" ]; then
        [ -n "${XEV_PID:-}" ] && kill "$XEV_PID" 2>/dev/null
        POPUP=$NEXT
        : >"$XEV_LOG"
        xev -id "$POPUP" -event structure >"$XEV_LOG" 2>&1 &
        XEV_PID=$!
        # The click waits for xev to listen; a hiding it still misses is seen by xwininfo.
        sleep 0.2
    fi
    remember popup "$POPUP"
    shot "$name"
    click_in popup 388 157
    poll answered || fail "$name" "OK left the pop-up open"
    ANSWERED=$((ANSWERED + 1))
}

step "start the installed program"
app_start "$prefix/bin/pellmark-launch"
# The scan brings up the missed and due reminders in the store's order; which comes first does
# not matter, only that each comes once.
answer_popup scan-1
answer_popup scan-2
answer_popup scan-3
tray_wait_icon || fail "tray icon" "no icon in the notification area after the scan"

step "the programs of the two program reminders ran"
two_lines() { [ "$(wc -l <"$made" 2>/dev/null)" -ge 2 ]; }
poll two_lines || fail "reminder programs" "$made holds: $(tr '\n' ' ' <"$made" 2>/dev/null)"

step "today.txt lists what the scan brought up, each once, lines ended by CR LF"
today=$(day 0)
for entry in "$(day -2) BB missed weekly" "$(day -3) BB one-off missed" "$today BB due weekly" \
    "$today BB program due" "$today BB program late"; do
    line="Today is: $today   Reminder set for : $entry"$'\r'
    count=$(grep -cxF -- "$line" "$DATA/today.txt" 2>/dev/null)
    [ "$count" = 1 ] || fail "today.txt" "\"$entry\" is there ${count:-0} times, not once"
done
grep -qF "BB alarm" "$DATA/today.txt" && fail "today.txt" "the alarm not yet rung is listed"
bare=$(grep -c $'[^\r]$' "$DATA/today.txt")
[ "$bare" = 0 ] || fail "today.txt" "$bare lines are not ended by CR LF"

step "the alarm at $alarm brings up its pop-up"
WAIT=$((alarm_at - $(date +%s) + 20)) answer_popup alarm

# --- the end, from the menu -------------------------------------------------------------------
step "Close from the tray menu"
menu_open || fail "Close" "the menu did not open"
xdotool key c
app_wait_exit || fail "Close" "the program was still running ${WAIT}s after Close"
[ "$APP_STATUS" -eq 0 ] || fail "Close" "the program ended with status $APP_STATUS"

step "each program ran exactly once"
[ "$(sort "$made" | tr '\n' ' ')" = "due late " ] \
    || fail "reminder programs" "$made holds: $(tr '\n' ' ' <"$made")"

step "reminder.qdb: each reminder moved on under its new key, the one-off gone"
rows=$(qdb reminder.qdb reminders) || fail "reminder.qdb" "pellmark-qdb could not read it"
indent <<<"$rows"
# expect TEXT EVENT NEXT: exactly one row for TEXT, keyed and dated by the new event date.
expect() {
    local row
    row=$(grep -F "$1" <<<"$rows")
    [ "$(grep -c . <<<"$row")" = 1 ] || fail "reminder.qdb" "not one row for \"$1\": $row"
    [ "$(cut -f1 <<<"$row")" = "$(day "$2") $1" ] \
        || fail "reminder.qdb" "\"$1\" is not under the key \"$(day "$2") $1\": $row"
    if [ "$(cut -f2 <<<"$row")" != "$(iso "$2")" ] || [ "$(cut -f3 <<<"$row")" != "$(iso "$3")" ]; then
        fail "reminder.qdb" "\"$1\" is not moved to $(iso "$2") (next $(iso "$3")): $row"
    fi
}
expect "BB missed weekly" 5 5
expect "BB due weekly" 7 7
expect "BB alarm" 7 7
expect "BB program due" 7 7
expect "BB program late" 7 7
grep -qF "BB one-off missed" <<<"$rows" && fail "reminder.qdb" "the one-off missed is still stored"
[ "$(grep -c . <<<"$rows")" = 5 ] || fail "reminder.qdb" "not 5 reminders left"
for lock in "$DATA"/.*.lock; do
    [ -e "$lock" ] && fail "locks" "$lock was left behind"
done

echo "passed: $STEPS steps"
echo "screenshots: $SHOTS"
