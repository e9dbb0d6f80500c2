#!/usr/bin/env bash
# first-start.sh PREFIX [OUTDIR]: an installed program's first start as a new user on a small X
# desktop (Xvfb, openbox, trayer): the menu entry starts what is installed, the program's icon
# comes into the notification area, and a reminder put with pellmark-qdb beforehand comes up as a
# pop-up that OK answers; SIGTERM then ends the program with status 0. No login entry may start
# it for every user. Made for a fresh system
# with the package installed (scripts/try-package.sh runs it in a Debian chroot), it works on any
# install prefix. Exit status: 0 passed, 1 "FAILED: ...", 77 "skipped: ..." without the tools.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/desktop/desktop-lib.sh
source "$here/desktop-lib.sh"
desktop_arguments first-start "$@"
desktop_require_tools || exit 77
desktop_require_installed

step "the menu entry starts the installed launcher"
entry=$(grep -l "^Exec=$prefix/bin/pellmark-launch\$" "$prefix"/share/applications/*.desktop) \
    || fail "menu entry" "no entry in $prefix/share/applications starts $prefix/bin/pellmark-launch"
echo "  $entry"
"$prefix/bin/pellmark" --version || fail "version" "pellmark --version failed"
step "no login entry starts it for every user of the machine"
for dir in "$prefix/etc/xdg/autostart" /etc/xdg/autostart; do
    [ -e "$dir/pellmark.desktop" ] && fail "login entry" "$dir/pellmark.desktop is installed"
done

desktop_fresh_user "$out"
trap desktop_stop EXIT
desktop_start "$out" || fail "desktop" "the X desktop did not come up (see $out/*.log)"
DATA="$XDG_DATA_HOME/pellmark"
mkdir -p "$DATA" && chmod 0700 "$DATA"
step "put a reminder due today with pellmark-qdb"
seed_due_reminder "$prefix/bin/pellmark-qdb" "$DATA" "First due weekly" \
    || fail "seed" "pellmark-qdb put failed"
(cd "$DATA" && "$prefix/bin/pellmark-qdb" reminder.qdb due) | grep -q "First due weekly" \
    || fail "seed" "pellmark-qdb due does not list the reminder"

step "start the program as the menu entry does"
app_start "$prefix/bin/pellmark-launch"
tray_wait_icon || fail "tray icon" "no icon of the program in the notification area after ${WAIT}s"
popup=$(wait_window "^Show Details$") || fail "pop-up" "the reminder did not come up"
remember popup "$popup"
shot popup
step "OK answers the pop-up"
click_in popup 388 157
wait_gone popup || fail "pop-up" "OK left the pop-up open"
shot answered
step "end it with SIGTERM"
kill "$APP_PID"
app_wait_exit || fail "end" "it was still running ${WAIT}s after SIGTERM"
[ "$APP_STATUS" -eq 0 ] || fail "end" "it ended with status $APP_STATUS"
echo "the program said:"
sed 's/^/    /' "$out/app.log"
echo "passed: $STEPS steps; screenshots: $SHOTS"
