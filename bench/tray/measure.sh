#!/usr/bin/env bash
# Start-up time and idle memory of the tray program beside a minimal Qt tray program, in one run
# under Xvfb with a real tray host (trayer). Each program is started 2 x RUNS times, alternately,
# every run in a fresh data and settings directory (a first start with empty data). Reported,
# as medians:
#   icon   time from exec until the program's icon is embedded in the tray;
#   menu   time from exec until its menu is open, the right click being sent the moment the icon
#          is in the tray: the program has then finished its start-up and answers input;
#   VmRSS  resident memory once settled (in the runs where the menu was never opened);
# and, for one run of each, the wake-ups of all its threads over 10 s of idling, and VmRSS after
# the menu was opened and closed once.
#
#   bench/tray/measure.sh [BUILD_DIR] [RUNS]      (default build-bench, 11)
#
# Needs Xvfb, trayer and xwininfo; uses display $TRAY_DISPLAY (default :93). With TRAY_STORE set to
# a reminder store file, every pellmark run starts with a copy of it as its reminder.qdb. With
# TRAY_SMAPS set to a folder, the sampled run of each program leaves its /proc/PID/smaps there
# (NAME.smaps), to see which mappings hold the resident memory (bench/tray/smaps-by-mapping.sh).
set -euo pipefail
build="${1:-build-bench}"
runs="${2:-11}"
settle=3
idle=10
pellmark="$build/app/pellmark"
reference="$build/bench/tray/tray_reference"
for program in "$pellmark" "$reference"; do
    [[ -x "$program" ]] || { echo "missing $program: build the targets pellmark and tray_reference" >&2; exit 1; }
done
pellmark="$(realpath "$pellmark")"
reference="$(realpath "$reference")"
# shellcheck source=bench/tray/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Wake-ups (times scheduled in) of every thread of the process.
wakeups() {
    local sum=0 n
    for s in /proc/"$1"/task/*/schedstat; do
        n="$(awk '{print $3}' "$s" 2>/dev/null || echo 0)"
        sum=$((sum + n))
    done
    echo "$sum"
}

# Visible windows of the process (its tray icon, and its menu while open).
visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }

# run NAME PROGRAM INSTANCE MODE; MODE "menu" prints "icon_ms menu_ms", "idle" prints
# "icon_ms rss_kb", "sample" prints "icon_ms rss_kb wakeups rss_after_menu_kb".
run() {
    local name="$1" program="$2" instance="$3" mode="$4"
    local dir="$work/$name-$RANDOM"
    if [[ "$name" == pellmark ]]; then new_run_dir "$dir" "${TRAY_STORE:-}"; else new_run_dir "$dir"; fi
    local start end pid icon
    start="$(date +%s%N)"
    start_program "$dir" "$program"
    pid=$!
    wait_for_icon "$instance" 0.002
    end="$(date +%s%N)"
    local result="$(((end - start) / 1000000))"
    if [[ "$mode" == menu ]]; then
        xdotool mousemove --window "$icon" 4 4 click 3
        until (($(visible $pid) >= 2)); do sleep 0.002; done
        result="$result $((($(date +%s%N) - start) / 1000000))"
        xdotool key Escape
    else
        sleep "$settle"
        result="$result $(awk '/^VmRSS/ {print $2}' /proc/$pid/status)"
        if [[ "$mode" == sample && -n "${TRAY_SMAPS:-}" ]]; then cp /proc/$pid/smaps "$TRAY_SMAPS/$name.smaps"; fi
        if [[ "$mode" == sample ]]; then
            local before after
            before="$(wakeups $pid)"
            sleep "$idle"
            after="$(wakeups $pid)"
            xdotool mousemove --window "$icon" 4 4 click 3
            until (($(visible $pid) >= 2)); do sleep 0.01; done
            xdotool key Escape
            sleep "$settle"
            result="$result $((after - before)) $(awk '/^VmRSS/ {print $2}' /proc/$pid/status)"
        fi
    fi
    kill -TERM "$pid"
    wait "$pid" || true
    echo "$result"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

for name in pellmark reference; do : >"$work/$name.idle" && : >"$work/$name.menu"; done
for i in $(seq "$runs"); do
    mode=idle
    [[ "$i" == 1 ]] && mode=sample
    run pellmark "$pellmark" pellmark "$mode" >>"$work/pellmark.idle"
    run reference "$reference" tray_reference "$mode" >>"$work/reference.idle"
    run pellmark "$pellmark" pellmark menu >>"$work/pellmark.menu"
    run reference "$reference" tray_reference menu >>"$work/reference.menu"
done

report() {
    local label="$1" name="$2"
    printf '%-15s %7s %7s %9s %9s %15s\n' "$label" \
        "$(awk '{print $1}' "$work/$name.idle" "$work/$name.menu" | median)" \
        "$(awk '{print $2}' "$work/$name.menu" | median)" \
        "$(awk '{print $2}' "$work/$name.idle" | median)" \
        "$(awk 'NR == 1 {print $4}' "$work/$name.idle")" \
        "$(awk 'NR == 1 {print $3}' "$work/$name.idle")"
}
echo "runs: $runs of each kind per program; times in ms, memory in kB"
printf '%-15s %7s %7s %9s %9s %15s\n' program icon menu VmRSS "RSS+menu" "wake-ups/${idle}s"
report pellmark pellmark
report tray_reference reference
