#!/usr/bin/env bash
# Time from the click on "Close" in the tray menu to the end of the tray program's process, under
# Xvfb with a real tray host (trayer), RUNS times, each in a fresh data and settings directory.
# Reported: the median and the largest time, in ms. With TRAY_STORE set to a reminder store file,
# every run starts with a copy of it as its reminder.qdb.
#
#   bench/tray/close.sh [BUILD_DIR] [RUNS]      (default build-bench, 11)
#
# Needs Xvfb, trayer, xwininfo and xdotool; uses display $TRAY_DISPLAY (default :93).
set -euo pipefail
build="${1:-build-bench}"
runs="${2:-11}"
pellmark="$build/app/pellmark"
[[ -x "$pellmark" ]] || { echo "missing $pellmark: build the target pellmark" >&2; exit 1; }
pellmark="$(realpath "$pellmark")"
# shellcheck source=bench/tray/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# The visible windows of the process: its tray icon, and its menu while open.
visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

run() {
    local dir="$work/run-$RANDOM"
    new_run_dir "$dir" "${TRAY_STORE:-}"
    start_program "$dir" "$pellmark"
    local pid=$! icon
    wait_for_icon pellmark 0.01
    sleep 2  # start-up over, idle
    xdotool mousemove --window "$icon" 4 4 click 3
    # The menu is the process's other window that the window manager does not manage (as the
    # icon): a reminder's pop-up, also a window of the process, is a managed one.
    local menu="" tries=0
    until [[ -n "$menu" ]]; do
        for w in $(visible "$pid"); do
            ((w != icon)) && xwininfo -id "$w" | grep -q "Override Redirect State: yes" &&
                menu="$w"
        done
        if ((++tries > 1000)); then
            echo "no tray menu came up within 10 s (a reminder's pop-up waiting? use a store with nothing due)" >&2
            kill "$pid" 2>/dev/null || true
            exit 1
        fi
        sleep 0.01
    done
    sleep 0.3
    # "Close" is the menu's last item.
    local height
    height="$(xwininfo -id "$menu" | awk '/Height:/ {print $2}')"
    xdotool mousemove --window "$menu" 20 $((height - 10))
    local start
    start="$(date +%s%N)"
    xdotool click 1
    wait "$pid" || true
    echo $((($(date +%s%N) - start) / 1000000))
}

: >"$work/times"
for _ in $(seq "$runs"); do run >>"$work/times"; done
echo "runs: $runs; from the click on Close to the process's end, ms"
echo "median $(sort -n "$work/times" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')" \
    "max $(sort -n "$work/times" | tail -1)"
