#!/usr/bin/env bash
# check-layers-test.sh CHECK WORKDIR   The include check run over small planted trees.
#
# A clean tree (layers that point one way, a window's own files including its header, a window
# including another's interface header, app/ including every window) must pass; each case then
# plants one file into a copy of it and the check must fail naming that file and line. A check
# that passed everything, or failed everything, fails here.
set -euo pipefail

[ $# -eq 2 ] || {
    echo "usage: $0 CHECK WORKDIR" >&2
    exit 2
}
check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# put TREE FILE LINE...: writes FILE into TREE, one argument a line.
put() {
    local tree=$1 file=$2
    shift 2
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$@" >"$tree/$file"
}

clean=$work/clean
put "$clean" platform/Files.h '#pragma once' '#include <string>'
put "$clean" store/QDB.h '#pragma once' '#include "platform/Files.h"'
put "$clean" model/Block.h '#pragma once' '#include "store/QDB.h"' '#include "platform/Files.h"'
put "$clean" settings/Values.h '#pragma once' '#include "model/Block.h"'
put "$clean" exchange/Calendar.h '#pragma once' '#include "model/Block.h"'
put "$clean" tools/Commands.cpp '#include "exchange/Calendar.h"' '#include "settings/Values.h"'
put "$clean" platform/gui/Dialogs.h '#pragma once' '#include <QString>' '#include "platform/Files.h"'
put "$clean" editors/ReminderEditing.h '#pragma once' '// What the reminder editor offers.' \
    'class ReminderEditing {' '  public:' '    virtual void Open() = 0;' '};'
put "$clean" editors/DataInput.h '#pragma once' '#include <QWidget>' \
    '#include "editors/ReminderEditing.h"' \
    'class TfrmDatabase : public QWidget, public ReminderEditing {' '};'
put "$clean" editors/DataInput.cpp '#include "editors/DataInput.h"'
# Named after the window: its own.
put "$clean" editors/DataInputKeys.cpp '#include "editors/DataInput.h"'
put "$clean" calendar/calendar.h '#pragma once' '#include <QWidget>' \
    'class TfrmCalendar : public QWidget {' '};'
# Named otherwise but defining the window's members: its own too.
put "$clean" calendar/CalendarWindow.cpp '#include "calendar/calendar.h"' \
    '#include "editors/ReminderEditing.h"' '#include "settings/Values.h"' \
    'void TfrmCalendar::Show(int day) {' '}'
put "$clean" app/Forms.cpp '#include "calendar/calendar.h"' '#include "editors/DataInput.h"'
# Tests may reach anything.
put "$clean" tests/editors/DataInputTest.cpp '#include "editors/DataInput.h"' \
    '#include "calendar/calendar.h"'
# Build folders are no sources.
put "$clean" build-test/moc_calendar.cpp '#include "app/Forms.h"'

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

if ! out=$("$check" "$clean" 2>&1); then
    fail "the clean tree does not pass:"
    echo "$out"
fi

# Each case: a name, the rule to check (all, layers), the file planted, whether the check must
# fail, the place it must name, and the planted file's lines.
run_case() {
    local name=$1 rule=$2 file=$3 must=$4 place=$5
    shift 5
    local tree=$work/$name status=0 out
    cp -r "$clean" "$tree"
    put "$tree" "$file" "$@"
    out=$("$check" --rule "$rule" "$tree" 2>&1) || status=$?
    if [ "$must" = fails ]; then
        if [ "$status" -ne 1 ]; then
            fail "$name: the check exited $status, not 1"
            echo "$out"
        elif ! grep -q "^$place: " <<<"$out"; then
            fail "$name: the check does not name $place:"
            echo "$out"
        fi
    elif [ "$status" -ne 0 ]; then
        fail "$name: the check failed:"
        echo "$out"
    fi
}

run_case store-includes-model all store/Merge.cpp fails store/Merge.cpp:3 \
    '#include "store/QDB.h"' '' '#include "model/Block.h"'
run_case platform-includes-settings layers platform/Clock.h fails platform/Clock.h:2 \
    '#pragma once' '#  include "settings/Values.h"'
run_case model-includes-a-window all model/Rules.cpp fails model/Rules.cpp:1 \
    '#include "editors/ReminderEditing.h"'
run_case settings-includes-exchange all settings/Load.cpp fails settings/Load.cpp:1 \
    '#include "exchange/Calendar.h"'
run_case model-includes-qt all model/Text.cpp fails model/Text.cpp:2 \
    '#include <string>' '#include <QString>'
run_case tool-includes-a-window all tools/Show.cpp fails tools/Show.cpp:1 \
    '#include "platform/gui/Dialogs.h"'
run_case a-window-includes-app all calendar/Print.cpp fails calendar/Print.cpp:1 \
    '#include "app/Forms.h"'
run_case code-in-no-layer all service/Reminders.cpp fails service/Reminders.cpp:1 \
    '#include "model/Block.h"'
run_case window-includes-a-window all calendar/CalendarJump.cpp fails calendar/CalendarJump.cpp:2 \
    '#include "calendar/calendar.h"' '#include "editors/DataInput.h"' \
    'void TfrmCalendar::Jump() {' '}'
run_case window-header-includes-a-window all calendar/calendar.h fails calendar/calendar.h:2 \
    '#pragma once' '#include "editors/DataInput.h"' 'class TfrmCalendar : public QWidget {' '};'
# Naming the window's class in a statement is no definition of its members.
run_case helper-uses-the-window all editors/Helper.cpp fails editors/Helper.cpp:1 \
    '#include "editors/DataInput.h"' 'void Help() {' '    TfrmDatabase::Open();' '}'
run_case window-rule-left-out layers calendar/CalendarJump.cpp passes - \
    '#include "editors/DataInput.h"'

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "every case passed"
