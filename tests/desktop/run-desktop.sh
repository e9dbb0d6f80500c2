#!/usr/bin/env bash
# run-desktop.sh PREFIX [OUTDIR]   The whole installed program on a small real X desktop.
#
# PREFIX is where a build was installed (cmake --install BUILD --prefix PREFIX); nothing is built
# here. The script starts Xvfb, openbox and an XEmbed notification area (trayer, else
# stalonetray), starts PREFIX/bin/pellmark-launch as a new user would (a fresh HOME and fresh XDG
# folders under OUTDIR), opens every window the tray menu offers, adds a reminder and an address
# through the windows' own controls (keys and clicks sent by xdotool), exports the reminders to a
# calendar file and imports one through the reminder editor's file dialog (which loads the
# installed calendar module), ends the program from the menu and checks the files it left with
# PREFIX/bin/pellmark-qdb.
#
# A screenshot of each window goes to OUTDIR/screenshots, named on the last line of the output.
# Exit status: 0 when every step passed; 1 with "FAILED: <step>" naming the step that did not;
# 77 with "skipped: ..." when the desktop tools are not installed.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$here/desktop-lib.sh"

desktop_arguments desktop "$@"

desktop_require_tools || exit 77
desktop_require_installed

desktop_fresh_user "$out"
trap desktop_stop EXIT
desktop_start "$out" || fail "desktop" "the X desktop did not come up (see $out/*.log)"

step "start the installed program"
app_start "$prefix/bin/pellmark-launch"
tray_wait_icon || fail "tray icon" "no icon of the program in the notification area after ${WAIT}s"
shot desktop

# --- every item of the tray menu --------------------------------------------------------------
menu_open || fail "tray menu" "a right click on the icon opened no menu"
shot tray-menu
xdotool key Escape
menu_wait_closed || fail "tray menu" "Escape left the menu open"

open_from_menu h "^Pellmark Help" help && close_window help
open_from_menu a "^About Pellmark$" about && close_window about
open_from_menu e "^Event Editor$" event-editor && close_window event-editor
open_from_menu o "^Event Type Editor$" options && close_window options
open_from_menu l "^Set Alarm$" set-alarm && close_window set-alarm
open_from_menu v "^(Monthly Schedule|Calendar)$" calendar && close_window calendar

# --- a start while it runs: that one ends and the running one's calendar comes up -------------
step "another start in the same directory"
"$prefix/bin/pellmark-launch" >"$out/another.log" 2>&1 &
another=$!
poll eval "! kill -0 $another 2>/dev/null" \
    || fail "another start" "it was still running ${WAIT}s later (see $out/another.log)"
wait "$another"
status=$?
[ "$status" -eq 0 ] || fail "another start" "it ended with status $status (see $out/another.log)"
grep -q "already runs" "$out/another.log" \
    || fail "another start" "it did not say that the program runs already (see $out/another.log)"
w=$(wait_window "^(Monthly Schedule|Calendar)$") \
    || fail "another start" "the running program's calendar did not come up"
remember calendar-on-request "$w"
shot calendar-on-request
close_window calendar-on-request

DATA="$XDG_DATA_HOME/pellmark"
QDB="$prefix/bin/pellmark-qdb"

# --- a reminder through the reminder editor ---------------------------------------------------
reminder_text="Dentist e2e"
reminder_description="Check-up at nine"
open_from_menu r "^Database$" reminder-editor
activate reminder-editor
step "reminder editor: Add brings up the date picker"
xdotool key alt+a
picker=$(wait_window "^Select The Date When the Event Occurs$") \
    || fail "date picker" "Add did not bring up the date picker"
remember date-picker "$picker"
activate date-picker
step "date picker: the same day next year, OK"
# A click on the weekday header gives the grid the focus and leaves today selected; the button
# before the grid moves the year on.
width=$(xdotool getwindowgeometry "$picker" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')
click_in date-picker $((width / 2)) 56
xdotool key shift+Tab space
shot date-picker
xdotool key alt+o
wait_gone date-picker || fail "date picker" "OK left the date picker open"
activate reminder-editor
step "reminder editor: date text, Weekly, Accept"
xdotool key alt+t
xdotool type --delay 50 "$reminder_text"
xdotool key alt+e
xdotool type --delay 50 "$reminder_description"
# The frequency's Alt letter focuses one of its buttons: up to the first, down onto Weekly, and
# Space ticks it whichever was ticked before.
xdotool key alt+v Up Up Up Up Up Down space
shot reminder-editor-filled
xdotool key alt+c
wait_stored "reminder editor: Accept" reminder.qdb " $reminder_text"
shot reminder-editor-accepted

today_text="Today e2e"
step "reminder editor: a second reminder, on today's date as the picker offers it"
xdotool key alt+a
wait_window "^Select The Date When the Event Occurs$" >/dev/null \
    || fail "date picker" "Add did not bring up the date picker a second time"
activate date-picker
xdotool key alt+o
wait_gone date-picker || fail "date picker" "OK left the date picker open"
activate reminder-editor
xdotool key alt+t
xdotool type --delay 50 "$today_text"
xdotool key alt+v Up Up Up Up Up Down space
xdotool key alt+c
wait_stored "reminder editor: Accept" reminder.qdb " $today_text"

# --- the reminders out to a calendar file and a calendar's event in, through the file dialog ---
# check_exported FILE TEXT...: FILE is one calendar of an event for each stored reminder, and
# each TEXT is the summary or the description of one of them.
check_exported() {
    local file=$1 text lines events stored
    shift
    [ -s "$file" ] || fail "export" "no calendar file $file"
    lines=$(tr -d '\r' <"$file")
    [[ "$(head -1 <<<"$lines")" = BEGIN:VCALENDAR && "$(tail -1 <<<"$lines")" = END:VCALENDAR ]] \
        || fail "export" "$file is not one calendar (BEGIN:VCALENDAR ... END:VCALENDAR)"
    for text in "$@"; do
        grep -qxF -e "SUMMARY:$text" -e "DESCRIPTION:$text" <<<"$lines" \
            || fail "export" "$file holds no summary or description \"$text\""
    done
    events=$(grep -cx BEGIN:VEVENT <<<"$lines")
    stored=$(cd "$DATA" && "$QDB" reminder.qdb list | wc -l)
    [ "$events" = "$stored" ] \
        || fail "export" "$file holds $events events for the $stored stored reminders"
    echo "  $file: $events events"
}

# write_calendar FILE SUMMARY DESCRIPTION DATE: a calendar of one yearly all-day event, with the
# line ends calendar programs write.
write_calendar() {
    printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 "PRODID:-//Pellmark desktop run//EN" BEGIN:VEVENT \
        "UID:$2@desktop-run.invalid" "DTSTAMP:$(date -u +%Y%m%dT%H%M%SZ)" \
        "DTSTART;VALUE=DATE:${4//-/}" "SUMMARY:$2" "DESCRIPTION:$3" RRULE:FREQ=YEARLY \
        END:VEVENT END:VCALENDAR >"$1"
}

# The calendar code is a module the program loads on the first export or import: an install that
# lost it fails here, its message on the screen in place of the file dialog.
calendar_out="$DATA/reminders.ics"
step "reminder editor: Export, the file dialog"
activate reminder-editor
xdotool key alt+x
choose_file "^Export the reminders as a calendar$" export-dialog "$calendar_out"
step "export: the message that says where, OK"
dismiss_message export-message
step "export: the file is a calendar of both reminders"
check_exported "$calendar_out" "$reminder_text" "$reminder_description" "$today_text"

calendar_in="$DATA/concert.ics"
concert_text="Concert e2e"
concert_description="Row 7 seat 12"
concert_date=$(date -d "+40 days" +%F)
write_calendar "$calendar_in" "$concert_text" "$concert_description" "$concert_date"
step "reminder editor: Import, the file dialog"
activate reminder-editor
xdotool key alt+i
choose_file "^Import a calendar's events as reminders$" import-dialog "$calendar_in"
step "import: the message that says what was stored, OK"
dismiss_message import-message
wait_stored "import" reminder.qdb " $concert_text"
shot reminder-editor-imported
close_window reminder-editor

# --- an address through the address book ------------------------------------------------------
address_name="Ada Lovelace"
open_from_menu b "^Address Book$" address-book
activate address-book
step "address book: Add, Name, Accept"
press_button alt+a
xdotool key alt+n
xdotool type --delay 50 "$address_name"
shot address-book-filled
xdotool key alt+c
wait_stored "address book: Accept" address.qdb "$address_name"
shot address-book-accepted
step "address book: a title typed, then Escape asks; Return (Yes) saves it and closes"
xdotool key alt+t
xdotool type --delay 50 "Countess"
xdotool key Escape
poll find_message || fail "address book: close" "Escape with unsaved typing asked nothing"
remember close-question "$MESSAGE_WINDOW"
shot close-question
activate close-question
xdotool key Return
wait_gone address-book || fail "address book: close" "Yes left the address book open"
(cd "$DATA" && "$QDB" address.qdb texts "$address_name") | grep -qxF "Countess" \
    || fail "address book: close" "Yes did not store the title typed"

# --- the end, from the menu -------------------------------------------------------------------
step "Close from the tray menu"
menu_open || fail "Close" "the menu did not open"
xdotool key c
app_wait_exit || fail "Close" "the program was still running ${WAIT}s after Close"
[ "$APP_STATUS" -eq 0 ] || fail "Close" "the program ended with status $APP_STATUS"

# --- the files on disk ------------------------------------------------------------------------
step "check the stores with pellmark-qdb"
qdb() { (cd "$DATA" && "$QDB" "$@"); }
keys=$(qdb reminder.qdb list) || fail "reminder.qdb" "pellmark-qdb could not list it"
key=$(grep -F " $reminder_text" <<<"$keys" | head -1)
[ -n "$key" ] || fail "reminder.qdb" "no reminder \"$reminder_text\" among: $keys"
qdb reminder.qdb texts "$key" | grep -qxF "$reminder_text" \
    || fail "reminder.qdb" "the texts of \"$key\" do not hold \"$reminder_text\""
# key, event date, next reminder date, event frequency (1: weekly), ...
row=$(qdb reminder.qdb reminders | grep -F "$reminder_text")
next_year="$(($(date +%Y) + 1))-$(date +%m-%d)"
[ "$(cut -f2 <<<"$row")" = "$next_year" ] \
    || fail "reminder.qdb" "\"$key\" is not dated $next_year: $row"
[ "$(cut -f4 <<<"$row")" = 1 ] || fail "reminder.qdb" "\"$key\" is not weekly: $row"
echo "  reminder.qdb: $row"
# The imported event: its date as the file has it, yearly (5), its description among the texts.
row=$(qdb reminder.qdb reminders | grep -F "$concert_text")
[[ "$(cut -f2 <<<"$row")" = "$concert_date" && "$(cut -f4 <<<"$row")" = 5 ]] \
    || fail "reminder.qdb" "the imported \"$concert_text\" is not yearly on $concert_date: $row"
qdb reminder.qdb texts "$(cut -f1 <<<"$row")" | grep -qxF "$concert_description" \
    || fail "reminder.qdb" "the texts of the imported \"$concert_text\" do not hold \"$concert_description\""
echo "  reminder.qdb: $row"
row=$(qdb address.qdb list | grep -iF "$address_name") \
    || fail "address.qdb" "no entry \"$address_name\" among: $(qdb address.qdb list)"
echo "  address.qdb: $row"
for lock in "$DATA"/.*.lock; do
    [ -e "$lock" ] && fail "locks" "$lock was left behind"
done

# --- today's reminder came up at its accept; no later start of the day brings it up again ----
# Accepted for today, it was listed in today.txt and moved on at once, without a pop-up in the
# face of the person who had just typed it.
step "today's reminder: listed at its accept and moved on"
grep -qsF "$today_text" "$DATA/today.txt" \
    || fail "today.txt" "today's list in $DATA/today.txt does not name \"$today_text\""
row=$(qdb reminder.qdb reminders | grep -F "$today_text")
next_week=$(date -d "+7 days" +%F)
[ "$(cut -f2 <<<"$row")" = "$next_week" ] \
    || fail "reminder.qdb" "the weekly reminder brought up today is not moved on to $next_week: $row"
echo "  reminder.qdb: $row"

step "second start: today's reminder does not come up again"
app_start "$prefix/bin/pellmark-launch"
tray_wait_icon || fail "tray icon" "no icon at the second start"
popup=$(WAIT=3 wait_window "^Show Details$") \
    && { remember reminder-popup "$popup"; shot reminder-popup; \
         fail "reminder pop-up" "today's reminder came up a second time on its day"; }
step "Close from the tray menu"
menu_open || fail "Close" "the menu did not open"
xdotool key c
app_wait_exit || fail "Close" "the program was still running ${WAIT}s after Close"
[ "$APP_STATUS" -eq 0 ] || fail "Close" "the program ended with status $APP_STATUS"

step "third start"
app_start "$prefix/bin/pellmark-launch"
tray_wait_icon || fail "tray icon" "no icon at the third start"
step "third start: the icon is animated for the list left from today, until Stop"
icon_animated || fail "animation" "the icon is not animated at a start with today's list"
menu_open || fail "Stop animation" "the menu did not open"
shot tray-menu-animated
xdotool key s
menu_wait_closed || fail "Stop animation" "the menu stayed open after \"s\""
icon_animated && fail "Stop animation" "the icon is still animated after \"Stop Animatied Cursor\""
step "a click on the icon lists today's reminders"
xdotool mousemove --window "$ICON" 8 8 click 1
list=$(wait_window "^Reminders$") || fail "list of reminders" "the click brought up no list"
remember list-of-reminders "$list"
shot list-of-reminders
step "Close from the tray menu, the list still open"
menu_open || fail "Close" "the menu did not open"
xdotool key c
app_wait_exit || fail "Close" "the program was still running ${WAIT}s after Close"
[ "$APP_STATUS" -eq 0 ] || fail "Close" "the program ended with status $APP_STATUS"
for lock in "$DATA"/.*.lock; do
    [ -e "$lock" ] && fail "locks" "$lock was left behind"
done

# --- typing that a termination signal found unsaved comes back at the next start -------------
step "fourth start: a title typed into the address book, then SIGTERM"
app_start "$prefix/bin/pellmark-launch"
tray_wait_icon || fail "tray icon" "no icon at the fourth start"
open_from_menu b "^Address Book$" address-book
activate address-book
xdotool key alt+t
xdotool type --delay 50 "Lady"
shot address-book-typed
kill -TERM "$APP_PID"
app_wait_exit || fail "SIGTERM" "the program was still running ${WAIT}s after SIGTERM"
[ "$APP_STATUS" -eq 0 ] || fail "SIGTERM" "the program ended with status $APP_STATUS"
ls "$XDG_STATE_HOME/pellmark/typing-addresses" >/dev/null \
    || fail "SIGTERM" "no typing kept in $XDG_STATE_HOME/pellmark"
step "fifth start: the kept typing is offered, and Yes brings it back unsaved"
app_start "$prefix/bin/pellmark-launch"
poll find_message || fail "kept typing" "the start did not offer the typing kept at SIGTERM"
remember typing-offer "$MESSAGE_WINDOW"
shot typing-offer
activate typing-offer
xdotool key Return
wait_gone typing-offer || fail "kept typing" "Return left the offer open"
w=$(wait_window "^Address Book$") || fail "kept typing" "Yes brought up no address book"
remember address-book "$w"
activate address-book
xdotool key Escape
poll find_message || fail "kept typing" "the typing brought back closes without a question"
remember close-question "$MESSAGE_WINDOW"
activate close-question
xdotool key Return
wait_gone address-book || fail "kept typing" "Yes left the address book open"
(cd "$DATA" && "$QDB" address.qdb texts "$address_name") | grep -qxF "Lady" \
    || fail "kept typing" "the title typed before SIGTERM is not stored after Yes"
step "Close from the tray menu"
tray_wait_icon || fail "tray icon" "no icon at the fifth start"
menu_open || fail "Close" "the menu did not open"
xdotool key c
app_wait_exit || fail "Close" "the program was still running ${WAIT}s after Close"
[ ! -e "$XDG_STATE_HOME/pellmark/typing-addresses" ] \
    || fail "kept typing" "the typing brought back and saved is still kept"

echo "passed: $STEPS steps"
echo "screenshots: $SHOTS"
