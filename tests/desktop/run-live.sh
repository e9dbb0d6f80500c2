#!/usr/bin/env bash
# run-live.sh PREFIX [OUTDIR]   Reminders that arrive while the installed program runs come up
# without a restart, each once.
#
# PREFIX is where a build was installed (cmake --install BUILD --prefix PREFIX); nothing is built
# here. A new user starts the program with an empty store on a small X desktop with a tray (see
# desktop-lib.sh). Then another program replaces the store, as a file-sync program does: a copy
# is given, with PREFIX/bin/pellmark-qdb put, a weekly reminder due today and one whose alarm rings
# in a minute or so, and renamed over reminder.qdb. Both must come up, answered with OK, without
# a restart. Then the same two are entered in the reminder editor: the one due today is listed in
# today.txt at its accept, without a pop-up in the face of the person who typed it, and the
# alarm rings at its time. Nothing may come up a second time.
#
# Exit status: 0 when every step passed; 1 with "FAILED: <step>: <cause>"; 77 with "skipped: ..."
# when the desktop tools are missing or the clock is too near midnight for the alarms.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$here/desktop-lib.sh"

desktop_arguments live "$@"

desktop_require_tools || exit 77
desktop_require_installed

now=$(date +%s)
if [ "$(date -d "@$((now + 300))" +%F)" != "$(date -d "@$now" +%F)" ]; then
    echo "skipped: too near midnight for alarms on the same day"
    exit 77
fi

desktop_fresh_user "$out"
trap 'desktop_stop' EXIT
DATA="$XDG_DATA_HOME/pellmark"
QDB="$prefix/bin/pellmark-qdb"
qdb() { (cd "$DATA" && "$QDB" "$@"); }
mkdir -p "$XDG_DATA_HOME" && mkdir -m 0700 "$DATA"

desktop_start "$out" || fail "desktop" "the X desktop did not come up (see $out/*.log)"

step "start the installed program with an empty store"
app_start "$prefix/bin/pellmark-launch"
tray_wait_icon || fail "tray icon" "no icon in the notification area"
WAIT=2 wait_window "^Show Details$" >/dev/null && fail "start" "a pop-up came up over an empty store"

# The date style the first start chose for the keys: its format names day, month and year as
# dd, mm and yyyy.
registry="$XDG_CONFIG_HOME/pellmark/registry.reg"
style=$(grep -oiE 'dd/mm/yyyy|mm/dd/yyyy|yyyy-mm-dd|dd-mm-yyyy|mm-dd-yyyy|yyyy/mm/dd' \
    "$registry" 2>/dev/null | head -1)
[ -n "$style" ] || fail "date style" "$registry names no date style"
style=${style,,}
style=${style//dd/%d}
style=${style//mm/%m}
style=${style//yyyy/%Y}
day() { date -d "$1 days" +"$style"; }
iso() { date -d "$1 days" +%F; }

# next_alarm [EVEN]: sets alarm_at to the start of a minute at least 25 s away (an even minute
# with EVEN, as the editor's minutes go in steps of two), alarm to its "hh:mm".
next_alarm() {
    local t
    t=$(date +%s)
    alarm_at=$(((t / 60 + 1) * 60))
    [ $((alarm_at - t)) -lt 25 ] && alarm_at=$((alarm_at + 60))
    [ -n "${1:-}" ] && [ $((alarm_at / 60 % 2)) = 1 ] && alarm_at=$((alarm_at + 60))
    alarm=$(date -d "@$alarm_at" +%H:%M)
}
# step_spin FROM TO STEP: the arrow keys that move a focused spin box from FROM to TO.
step_spin() {
    local from=$((10#$1)) to=$((10#$2)) by=$3
    if [ "$to" -gt "$from" ]; then
        xdotool key --repeat $(((to - from) / by)) --delay 20 Up
    elif [ "$to" -lt "$from" ]; then
        xdotool key --repeat $(((from - to) / by)) --delay 20 Down
    fi
}

# seed FILE TEXT ALARM: a weekly reminder whose event and next reminder date are today. Its 13
# texts, each ended by a zero byte: next reminder date, program, event date, date text, event
# type, description, event frequency, first reminder, reminder frequency, show picture,
# cancelled, show text, alarm time.
seed() {
    printf '%s\0' "$(day 0)" "" "$(day 0)" "$2" "" "About $2" 1 0 -1 N N N "$3" \
        | qdb "$1" put "$(day 0) $2" || fail "seed" "pellmark-qdb put \"$2\" into $1 failed"
}

# --- the pop-ups ------------------------------------------------------------------------------
ANSWERED=0
# answer_popup NAME: the next pop-up comes up; a screenshot, then OK.
answer_popup() {
    local name=$1 w
    step "pop-up $((ANSWERED + 1)): $name, OK"
    w=$(wait_window "^Show Details$") || fail "$name" "no pop-up came up within ${WAIT}s"
    remember "$name" "$w"
    shot "$name"
    click_in "$name" 388 157
    wait_gone "$name" || fail "$name" "OK left the pop-up open"
    ANSWERED=$((ANSWERED + 1))
}
# no_popup SECONDS WHAT: no pop-up comes up meanwhile.
no_popup() {
    local w
    if w=$(WAIT=$1 wait_window "^Show Details$"); then
        remember extra-popup "$w"
        shot extra-popup
        fail "$2" "a pop-up came up that should not have (see the last screenshot)"
    fi
}

# --- the store replaced from outside ----------------------------------------------------------
next_alarm
step "another program replaces reminder.qdb: one due now, one with an alarm at $alarm"
rm -f "$DATA/incoming.qdb"
[ -e "$DATA/reminder.qdb" ] && cp "$DATA/reminder.qdb" "$DATA/incoming.qdb"
seed incoming.qdb "LL synced due" -
seed incoming.qdb "LL synced alarm" "$alarm"
mv -f "$DATA/incoming.qdb" "$DATA/reminder.qdb"
WAIT=5 answer_popup synced-due
step "the alarm at $alarm brings up its pop-up"
WAIT=$((alarm_at - $(date +%s) + 10)) answer_popup synced-alarm
no_popup 2 "synced reminders"

# --- the same through the reminder editor ------------------------------------------------------
# enter_reminder TEXT [HOUR MINUTE]: Add, today's date as the picker offers it, the date text,
# Weekly, the alarm when given, Accept.
enter_reminder() {
    local text=$1
    step "reminder editor: \"$text\"${2:+ with an alarm at $2:$3}"
    activate reminder-editor
    xdotool key alt+a
    wait_window "^Select The Date When the Event Occurs$" >/dev/null \
        || fail "date picker" "Add did not bring up the date picker"
    remember date-picker "$(wait_window "^Select The Date When the Event Occurs$")"
    activate date-picker
    xdotool key alt+o
    wait_gone date-picker || fail "date picker" "OK left the date picker open"
    activate reminder-editor
    xdotool key alt+t
    xdotool type --delay 30 "$text"
    if [ $# -ge 3 ]; then
        # From the date text: its "show" box, then "Enable Alarm", which offers 12:00; the hour
        # and the minute follow, moved by their arrow keys.
        xdotool key Tab Tab space Tab
        step_spin 12 "$2" 1
        xdotool key Tab
        step_spin 0 "$3" 2
    fi
    xdotool key alt+v Up Up Up Up Up Down space
    shot "editor-$text"
    xdotool key alt+c
    wait_stored "reminder editor: Accept" reminder.qdb " $text"
}

open_from_menu r "^Database$" reminder-editor
enter_reminder "LL editor due"
step "the one due today is listed in today.txt at its accept, without a pop-up"
poll grep -qsF "$(day 0) LL editor due" "$DATA/today.txt" \
    || fail "today.txt" "\"LL editor due\" is not listed in $DATA/today.txt"
no_popup 2 "editor due"
next_alarm even
enter_reminder "LL editor alarm" "${alarm%:*}" "${alarm#*:}"
row=$(qdb reminder.qdb reminders | grep -F "LL editor alarm")
grep -qF "$alarm" <<<"$row" || fail "reminder editor" "the alarm stored is not $alarm: $row"
close_window reminder-editor
step "the editor's alarm at $alarm brings up its pop-up"
WAIT=$((alarm_at - $(date +%s) + 10)) answer_popup editor-alarm
no_popup 3 "editor alarm"

# --- the end, from the menu -------------------------------------------------------------------
step "Close from the tray menu"
menu_open || fail "Close" "the menu did not open"
xdotool key c
app_wait_exit || fail "Close" "the program was still running ${WAIT}s after Close"
[ "$APP_STATUS" -eq 0 ] || fail "Close" "the program ended with status $APP_STATUS"

step "today.txt: each reminder due today listed once; the alarms, which have no entry, not at all"
for text in "LL synced due" "LL editor due"; do
    line="Today is: $(day 0)   Reminder set for : $(day 0) $text"$'\r'
    count=$(grep -cxF -- "$line" "$DATA/today.txt" 2>/dev/null)
    [ "$count" = 1 ] || fail "today.txt" "\"$text\" is there ${count:-0} times, not once"
done
grep -qF "alarm" "$DATA/today.txt" && fail "today.txt" "an alarm reminder is listed"

step "reminder.qdb: all four moved on to next week, none twice"
rows=$(qdb reminder.qdb reminders) || fail "reminder.qdb" "pellmark-qdb could not read it"
indent <<<"$rows"
for text in "LL synced due" "LL synced alarm" "LL editor due" "LL editor alarm"; do
    row=$(grep -F "$text" <<<"$rows")
    [ "$(grep -c . <<<"$row")" = 1 ] || fail "reminder.qdb" "not one row for \"$text\": $row"
    [ "$(cut -f2 <<<"$row")" = "$(iso 7)" ] \
        || fail "reminder.qdb" "\"$text\" is not moved on to $(iso 7): $row"
done

echo "passed: $STEPS steps"
echo "screenshots: $SHOTS"
