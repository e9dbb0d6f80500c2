#!/usr/bin/env bash
# kept-changes.sh PREFIX [OUTDIR]   A full data folder loses nothing: the changes are kept and merged.
#
# PREFIX is where a build was installed (cmake --install BUILD --prefix PREFIX); nothing is built
# here. The data folder of a new user is a small file system of its own (a tmpfs), holding a
# reminder due today. The program is started on a small X desktop with a tray (see
# desktop-lib.sh), the data folder is filled up, and the reminder's pop-up is answered with OK:
# its save fails, and the message is answered. The program is ended with SIGTERM. The script then
# checks that the changes are kept in the state folder (mode 0700, files 0600) and that the store
# file is as it was when the folder filled up. Room is made, another program adds a reminder of its own, and the program is
# started again: it offers the kept changes, the offer is answered Yes, and pellmark-qdb shows the
# store holding both the moved-on reminder and the other program's, and the keep gone.
#
# Exit status: 0 when every step passed; 1 with "FAILED: <step>: <cause>"; 77 with "skipped: ..."
# when the desktop tools are missing or no tmpfs can be mounted here (it needs root).
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
. "$here/desktop-lib.sh"

desktop_arguments kept-changes "$@"

desktop_require_tools || exit 77
desktop_require_installed

desktop_fresh_user "$out"
DATA="$XDG_DATA_HOME/pellmark"
QDB="$prefix/bin/pellmark-qdb"
qdb() { (cd "$DATA" && "$QDB" "$@"); }
mkdir -p "$DATA"
if ! mount -t tmpfs -o size=256k,mode=0700 pellmark-kept "$DATA" 2>"$out/mount.log"; then
    echo "skipped: no tmpfs could be mounted for the data folder: $(cat "$out/mount.log")"
    exit 77
fi
trap 'desktop_stop; umount "$DATA" 2>/dev/null' EXIT
KEPT="$XDG_STATE_HOME/pellmark/changes-reminder.qdb"

step "seed a reminder due today, and eighty for next year"
seed_due_reminder "$QDB" "$DATA" "Full folder" || fail "seed" "pellmark-qdb put failed"
# A store of some size: what the end of a run frees (a lock file's page) does not hold it.
later=$(date -d "1 year" +%Y/%m/%d)
about=$(printf 'x%.0s' $(seq 300))
for n in $(seq 80); do
    printf '%s\0' "$later" "" "$later" "Later $n" "" "$about" 0 0 -1 N N N - \
        | qdb reminder.qdb put "$later Later $n" || fail "seed" "pellmark-qdb put Later $n failed"
done

desktop_start "$out" || fail "desktop" "the X desktop did not come up (see $out/*.log)"

step "start the installed program; its pop-up comes up"
app_start "$prefix/bin/pellmark-launch"
find_popup() { POPUP=$(xdotool search --onlyvisible --pid "$APP_PID" --name "^Show Details$" 2>/dev/null | head -1) && [ -n "$POPUP" ]; }
poll find_popup || fail "pop-up" "no pop-up came up within ${WAIT}s"
remember popup "$POPUP"

step "fill the data folder, then answer the pop-up with OK"
head -c 1G /dev/zero >"$DATA/filler" 2>/dev/null
# What the start-up wrote (the scan's own saves) is in; from now on nothing more fits.
before=$(md5sum <"$DATA/reminder.qdb")
shot popup
click_in popup 388 157
dismiss_message save-failed

step "end the program with SIGTERM"
kill -TERM "$APP_PID"
app_wait_exit || fail "SIGTERM" "the program was still running ${WAIT}s after SIGTERM"

step "the changes are kept in the state folder, the store file as it was"
[ -d "$KEPT" ] || fail "keep" "no $KEPT (the program's output: $(tr '\n' ' ' <"$out/app.log"))"
[ "$(stat -c %a "$KEPT")" = 700 ] || fail "keep" "$KEPT has mode $(stat -c %a "$KEPT")"
for f in store ours.qdb base.qdb; do
    [ "$(stat -c %a "$KEPT/$f")" = 600 ] || fail "keep" "$KEPT/$f has mode $(stat -c %a "$KEPT/$f" 2>&1)"
done
[ "$(md5sum <"$DATA/reminder.qdb")" = "$before" ] || fail "store" "reminder.qdb was changed"
grep -qF "kept in $KEPT" "$out/app.log" || fail "told" "the output does not say where: $(cat "$out/app.log")"
kept_rows=$(cd "$KEPT" && "$QDB" ours.qdb reminders) || fail "keep" "pellmark-qdb cannot read ours.qdb"
next_week=$(date -d "7 days" +%F)
grep -qF "$next_week" <<<"$kept_rows" || fail "keep" "the moved-on reminder is not kept: $kept_rows"

step "make room; another program adds a reminder of its own"
rm -f "$DATA/filler"
other=$(date -d "30 days" +%Y/%m/%d)
printf '%s\0' "$other" "" "$other" "Theirs" "" "" 0 0 -1 N N N - | qdb reminder.qdb put "$other Theirs" \
    || fail "theirs" "pellmark-qdb put failed"

step "start again: the kept changes are offered, and taken with Yes"
app_start "$prefix/bin/pellmark-launch"
dismiss_message offer
# The merge is written at once.
merged() { qdb reminder.qdb reminders 2>/dev/null | grep -qF "$next_week"; }
poll merged || fail "merge" "reminder.qdb holds: $(qdb reminder.qdb reminders 2>&1)"
qdb reminder.qdb reminders | grep -qF "Theirs" || fail "merge" "the other program's reminder is gone"
# The kept changes go once the merge is written, a moment after it can be read.
kept_gone() { [ ! -e "$KEPT" ]; }
poll kept_gone || fail "merge" "$KEPT is still there after the merge"
kill -TERM "$APP_PID"
app_wait_exit || fail "end" "the program was still running ${WAIT}s after SIGTERM"

echo "passed: $STEPS steps"
echo "screenshots: $SHOTS"
