# shellcheck shell=bash
# The small desktop the tray benchmarks run on, sourced by them (bench/tray/measure.sh, close.sh):
# Xvfb on display $TRAY_DISPLAY (default :93) with trayer as the tray host. It leaves
#   work     a fresh temporary folder, removed at exit;
#   pids     the processes to end at exit (Xvfb and trayer; a script may add its own);
#   panel    the id of trayer's panel window, where the icons are embedded;
#   DISPLAY  exported, set to the display;
# and gives the functions below. Needs Xvfb, trayer and xwininfo.

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "${TRAY_DISPLAY:-:93}" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="${TRAY_DISPLAY:-:93}"
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
trayer --edge bottom --align right --widthtype request --height 32 >"$work/trayer.log" 2>&1 &
pids+=($!)
panel=""
for _ in $(seq 100); do
    panel="$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}')"
    [[ -n "$panel" ]] && break
    sleep 0.05
done
[[ -n "$panel" ]] || { echo "trayer did not come up" >&2; exit 1; }

# new_run_dir DIR [STORE]: makes DIR/data, DIR/config and DIR/tmp for a first start with empty
# data, or with a copy of the reminder store file STORE as DIR/data/reminder.qdb when given.
new_run_dir() {
    mkdir -p "$1/data" "$1/config" "$1/tmp"
    if [[ -n "${2:-}" ]]; then cp "$2" "$1/data/reminder.qdb"; fi
}

# start_program DIR PROGRAM: starts PROGRAM in the background in DIR/data, with its settings and
# runtime files in DIR too (and, without a store in DIR/data, its data in DIR/share) and its output
# in DIR/log. Its process id is then in $!.
start_program() {
    local dir="$1" program="$2"
    (cd "$dir/data" && XDG_CONFIG_HOME="$dir/config" TMPDIR="$dir/tmp" XDG_RUNTIME_DIR="$dir/tmp" \
        XDG_DATA_HOME="$dir/share" \
        exec "$program" >"$dir/log" 2>&1) &
}

# wait_for_icon INSTANCE PAUSE: waits, looking every PAUSE seconds, until a window of the
# instance name INSTANCE is embedded in the panel, and sets icon to its id (a variable rather than
# output, so that a caller timing the start reads its clock as soon as the icon is found).
wait_for_icon() {
    icon=""
    until [[ -n "$icon" ]]; do
        icon="$(xwininfo -tree -id "$panel" 2>/dev/null | awk -v c="(\"$1\"" 'index($0, c) {print $1; exit}')"
        [[ -n "$icon" ]] || sleep "$2"
    done
}
