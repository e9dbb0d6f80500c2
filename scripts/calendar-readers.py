#!/usr/bin/env python3
"""What other programs make of each kind of exported reminder: a store of one reminder of each
kind is exported with `pellmark-qdb export-ics`; each event's dates over two years are expanded by
python3-dateutil (the same dates as the program's own, as tests/exchange/CalendarExpanderTest.cpp
shows), read back by `calcurse -i` and listed by `calcurse -Q`, and compared with what Remind gives
for the line that says the same rule in its own words (Remind reads no iCalendar). Prints the
table in docs/performance.md's form.

    scripts/calendar-readers.py build/tools/pellmark-qdb
"""
import os
import re
import subprocess
import sys
import tempfile
from datetime import date, datetime, timedelta

from dateutil.rrule import rrulestr

# (date text, event date, event frequency index, kept day as stored)
KINDS = [
    ("One-off", "20/06/2026", 0, 0),
    ("Weekly", "12/06/2026", 1, 0),
    ("Fortnightly", "30/06/2026", 2, 0),
    ("Monthly 1st", "01/07/2026", 3, 0),
    ("Monthly 28th", "28/06/2026", 3, 0),
    ("Monthly 29th", "29/06/2026", 3, 0),
    ("Monthly 30th", "30/06/2026", 3, 0),
    ("Monthly 31st", "31/07/2026", 3, 0),
    ("Monthly kept 31st", "30/06/2026", 3, 31),
    ("Six-monthly 15th", "15/12/2026", 4, 0),
    ("Six-monthly 29th", "29/08/2026", 4, 0),
    ("Six-monthly 30th", "30/08/2026", 4, 0),
    ("Six-monthly 31st", "31/08/2026", 4, 0),
    ("Yearly 31 Dec", "31/12/2026", 5, 0),
    ("Yearly 29 Feb", "29/02/2028", 5, 0),
    ("Yearly kept 29 Feb", "28/02/2027", 5, 29),
]
START, END = date(2026, 6, 1), date(2028, 6, 30)
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def events(text):
    """(summary, DTSTART date, RRULE or '') of each event of an .ics text."""
    text = text.replace("\r\n ", "")
    out = []
    for block in text.split("BEGIN:VEVENT")[1:]:
        fields = {}
        for line in block.split("\r\n"):
            name, _, value = line.partition(":")
            fields.setdefault(name.split(";")[0], value)
        start = datetime.strptime(fields["DTSTART"], "%Y%m%d").date()
        out.append((fields["SUMMARY"], start, fields.get("RRULE", "")))
    return out


def expand(start, rule):
    if not rule:
        return [start] if START <= start <= END else []
    s = datetime.combine(start, datetime.min.time())
    return [d.date() for d in rrulestr("RRULE:" + rule, dtstart=s).between(
        datetime.combine(START, datetime.min.time()), datetime.combine(END, datetime.min.time()),
        inc=True)]


def remind_line(summary, start, rule):
    """The Remind reminder that says the rule in Remind's words: a date and a repeat for the
    one-off and the weekly ones, a SATISFY expression on the day of the month otherwise."""
    parts = dict(p.split("=") for p in rule.split(";")) if rule else {}
    msg = "MSG " + summary
    on = "%d %s %d" % (start.day, MONTHS[start.month - 1], start.year)
    if not rule:
        return "REM %s %s" % (on, msg)
    freq, interval = parts["FREQ"], int(parts.get("INTERVAL", "1"))
    if freq == "WEEKLY":
        return "REM %s *%d %s" % (on, 7 * interval, msg)
    days = parts.get("BYMONTHDAY")
    if not days:
        day = "day($T) == %d" % start.day  # a month without the day has none
    else:
        kept = 31 if days == "-1" else max(int(d) for d in days.split(","))
        day = "day($T) == min(%d, daysinmon(monnum($T), year($T)))" % kept
    if freq == "YEARLY":
        day += " && monnum($T) == %d" % start.month
    elif interval == 6:
        day += " && monnum($T) %% 6 == %d" % (start.month % 6)
    return "REM FROM %s SATISFY [%s] %s" % (start.isoformat(), day, msg)


def main():
    tool = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "config/pellmark"))
        with open(os.path.join(work, "config/pellmark/registry.reg"), "w") as f:
            f.write('Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pellmark]\n'
                    '"TheDateFormat"="dd/mm/yyyy"\n')
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), LC_ALL="C.UTF-8")
        store = os.path.join(work, "kinds.qdb")
        for text, day, frequency, kept in KINDS:
            texts = [day, "", day, text, "", "", str(frequency), "0", "-1", "N", "N", "N", "-"]
            block = b"".join(t.encode() + b"\0" for t in texts)
            if kept:
                block += b"KeptDay=%d\0" % kept
            subprocess.run([tool, store, "put", day + " " + text], input=block, check=True, env=env)
        exported = subprocess.run([tool, store, "export-ics", "-"], check=True, env=env,
                                  capture_output=True).stdout.decode()
        ics = os.path.join(work, "kinds.ics")
        with open(ics, "w", newline="") as f:
            f.write(exported)

        cc = os.path.join(work, "calcurse")
        os.makedirs(cc)
        subprocess.run(["calcurse", "-D", cc, "-i", ics], check=True, capture_output=True)
        query = subprocess.run(
            ["calcurse", "-D", cc, "-Q", "--from", START.strftime("%m/%d/%Y"), "--days",
             str((END - START).days + 1), "--filter-type", "event,recur-event",
             "--format-event", "%m\n", "--format-recur-event", "%m\n"],
            check=True, capture_output=True).stdout.decode()
        calcurse = {}
        current = None
        for line in query.splitlines():
            if re.fullmatch(r"\d\d/\d\d/\d\d:", line):
                current = datetime.strptime(line[:-1], "%m/%d/%y").date()
            elif line.strip() and current:
                calcurse.setdefault(line.strip(), []).append(current)

        rem = os.path.join(work, "kinds.rem")
        lines = {s: remind_line(s, d, r) for s, d, r in events(exported)}
        with open(rem, "w") as f:
            f.write("\n".join(lines.values()) + "\n")
        months = (END.year - START.year) * 12 + END.month - START.month + 1
        listing = subprocess.run(["remind", "-s%d" % months, rem, START.strftime("%Y-%m-%d")],
                                 check=True, capture_output=True).stdout.decode()
        remind = {}
        for line in listing.splitlines():
            fields = line.split(" ", 5)
            if len(fields) == 6:
                remind.setdefault(fields[5], []).append(
                    datetime.strptime(fields[0], "%Y/%m/%d").date())

        def verdict(theirs, ours):
            theirs = sorted(set(d for d in theirs if START <= d <= END))
            missing = [d for d in ours if d not in theirs]
            extra = [d for d in theirs if d not in ours]
            if not missing and not extra:
                return "same %d dates" % len(ours)
            said = []
            if missing:
                said.append("%d missing (%s)" % (len(missing), ", ".join(map(str, missing[:2]))))
            if extra:
                said.append("%d more (%s)" % (len(extra), ", ".join(map(str, extra[:2]))))
            return "; ".join(said)

        print("| Reminder | Exported rule | calcurse -i | Remind line | Remind |")
        print("|---|---|---|---|---|")
        exported_events = {e[0]: e for e in events(exported)}
        for summary, start, rule in (exported_events[k[0]] for k in KINDS):
            ours = expand(start, rule)
            print("| %s (from %s) | `%s` | %s | `%s` | %s |" % (
                summary, start, rule or "(none)", verdict(calcurse.get(summary, []), ours),
                lines[summary].replace("|", "\\|"), verdict(remind.get(summary, []), ours)))


if __name__ == "__main__":
    main()
