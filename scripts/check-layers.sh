#!/usr/bin/env bash
# Checks the program's includes against its layers, without building anything: prints every
# include that breaks a rule as FILE:LINE and exits 1 when there is one.
#
#   Layers point one way: platform -> store -> model -> settings -> windows -> app. A source file
#   includes only headers of its own layer and of the layers its row below names; the layers
#   without Qt include no Qt header either.
#   Windows ask each other through interface headers or signals that app/ connects: no source
#   includes a top-level window's class header (WINDOW_HEADERS below) except that window's own
#   files: those in its folder whose names start with the header's, or that define its members.
#   app/ creates and wires the windows and may include them all.
#
# Tests, benchmarks and fuzz targets are left out: they may reach any layer.
#
#   scripts/check-layers.sh [--rule layers|windows|all] [ROOT]
#
# ROOT is the source tree to check (the repository by default).
set -euo pipefail

rule=all
if [ "${1:-}" = --rule ]; then
    rule=${2:?--rule needs layers, windows or all}
    shift 2
fi
case $rule in
layers | windows | all) ;;
*)
    echo "check-layers.sh: unknown rule '$rule' (layers, windows or all)" >&2
    exit 2
    ;;
esac
root=${1:-$(dirname "$0")/..}
cd "$root"

# Each layer (a folder, the longest one naming a file's place counts) and what it may include
# besides itself. exchange/ (calendar files) and tools/ (pellmark-qdb) stand beside settings and
# the windows: the windows and tools/ use exchange/, nothing uses tools/.
# layer        qt   may include
LAYERS='
platform       no   -
store          no   platform
model          no   platform store
settings       no   platform store model
exchange       no   platform store model
tools          no   platform store model settings exchange
platform/gui   yes  platform
settings/ui    yes  platform store model settings platform/gui
controller     yes  platform store model settings exchange platform/gui settings/ui calendar editors peripheral
calendar       yes  platform store model settings exchange platform/gui settings/ui controller editors peripheral
editors        yes  platform store model settings exchange platform/gui settings/ui controller calendar peripheral
peripheral     yes  platform store model settings exchange platform/gui settings/ui controller calendar editors
app            yes  platform store model settings exchange platform/gui settings/ui controller calendar editors peripheral
'
# Folders that hold no program code, or code that may reach every layer.
NOT_CHECKED='tests bench fuzz resources cmake docs scripts'

# The top-level windows' class headers.
WINDOW_HEADERS='
controller/fInvisible.h
controller/RemList.h
controller/SetAlarm.h
controller/frmQueue.h
calendar/calendar.h
calendar/pikdate.h
calendar/print.h
editors/DataInput.h
editors/Details.h
editors/Events.h
editors/frmAddress.h
settings/ui/options.h
peripheral/aboutbox.h
'

# Window includes still waiting for an interface, one "FILE HEADER" a line with the reason in a
# comment above it. Each one is reported as known; one that is no longer there is reported too,
# to be taken off this list. None is left.
KNOWN_WINDOW_INCLUDES='
'

prune=()
for dir in $NOT_CHECKED; do
    prune+=(-path "./$dir" -prune -o)
done
# Build folders (build-*) and hidden ones are never sources.
mapfile -t files < <(find . -mindepth 1 \( -name 'build*' -o -name '.*' \) -prune -o "${prune[@]}" \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
((${#files[@]})) || {
    echo "check-layers.sh: no sources under $PWD" >&2
    exit 2
}

awk -v rule="$rule" -v layers="$LAYERS" -v windows="$WINDOW_HEADERS" \
    -v known="$KNOWN_WINDOW_INCLUDES" '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function dirname(p) { sub(/\/[^\/]*$/, "", p); return p }
function basename(p) { sub(/.*\//, "", p); return p }
function stem(p) { p = basename(p); sub(/\.[^.]*$/, "", p); return p }
# The layer a path lies in: the longest layer folder that starts it, "" for none.
function layer_of(path,    l, best) {
    best = ""
    for (l in qt)
        if (index(path, l "/") == 1 && length(l) > length(best))
            best = l
    return best
}
function report(file, line, text) {
    print file ":" line ": " text
    failed = 1
}
BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
        if (trim(rows[i]) == "")
            continue
        m = split(trim(rows[i]), f, /[ \t]+/)
        qt[f[1]] = f[2]
        allowed[f[1], f[1]] = 1
        list[f[1]] = f[1] "/"
        for (j = 3; j <= m; j++)
            if (f[j] != "-") {
                allowed[f[1], f[j]] = 1
                list[f[1]] = list[f[1]] ", " f[j] "/"
            }
    }
    n = split(windows, rows, "\n")
    for (i = 1; i <= n; i++)
        if ((h = trim(rows[i])) != "")
            window[h] = 1
    n = split(known, rows, "\n")
    for (i = 1; i <= n; i++) {
        r = trim(rows[i])
        if (r == "" || r ~ /^#/)
            continue
        split(r, f, /[ \t]+/)
        exception[f[1], f[2]] = 1
        exception_line[f[1], f[2]] = r
    }
}
FNR == 1 {
    here = layer_of(FILENAME)
    if (here == "")
        report(FILENAME, 1, "lies in no layer: name its folder in scripts/check-layers.sh")
}
# A window class the header declares: "class TName ... : public Q...". Its own files define its
# members ("... TName::Member(" at the start of a line).
FILENAME in window && /^class [A-Za-z_][A-Za-z_0-9]*.*: *public Q/ {
    name = $2
    window_class[FILENAME] = window_class[FILENAME] " " name
}
/^[A-Za-z_].*[A-Za-z_0-9>&*] *[A-Za-z_][A-Za-z_0-9]*::~?[A-Za-z_][A-Za-z_0-9]*\(/ ||
/^[A-Za-z_][A-Za-z_0-9]*::~?[A-Za-z_][A-Za-z_0-9]*\(/ {
    s = $0
    sub(/::.*/, "", s)
    sub(/.*[^A-Za-z_0-9]/, "", s)
    defines[FILENAME, s] = 1
}
/^[ \t]*#[ \t]*include[ \t]*</ {
    if (rule == "windows" || qt[here] != "no")
        next
    h = $0
    sub(/^[^<]*</, "", h)
    sub(/>.*/, "", h)
    if (h ~ /^Q/)
        report(FILENAME, FNR, "includes <" h ">, but " here "/ builds without Qt")
    next
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    h = $0
    sub(/^[^"]*"/, "", h)
    sub(/".*/, "", h)
    if (index(h, "/") == 0)
        next
    nincludes++
    inc_file[nincludes] = FILENAME
    inc_line[nincludes] = FNR
    inc_header[nincludes] = h
    if (rule == "windows" || here == "")
        next
    there = layer_of(h)
    if (there == "")
        report(FILENAME, FNR, "includes \"" h "\", which lies in no layer")
    else if (!((here, there) in allowed))
        report(FILENAME, FNR, "includes \"" h "\" (" there "/), but " here "/ may include only " \
            list[here] " (layers point one way: platform -> store -> model -> settings -> " \
            "windows -> app)")
}
END {
    if (rule != "layers") {
        for (i = 1; i <= nincludes; i++) {
            file = inc_file[i]
            h = inc_header[i]
            if (!(h in window) || index(file, "app/") == 1 || file == h)
                continue
            own = 0
            if (dirname(file) == dirname(h) && index(basename(file), stem(h)) == 1)
                own = 1
            split(window_class[h], names, " ")
            for (k in names)
                if ((file, names[k]) in defines)
                    own = 1
            if (own)
                continue
            if ((file, h) in exception) {
                print file ":" inc_line[i] ": includes \"" h "\" (a known exception)"
                seen[file, h] = 1
                continue
            }
            report(file, inc_line[i], "includes the window header \"" h "\" of another window: " \
                "ask the window through an interface header or a signal that app/ connects")
        }
        for (key in exception)
            if (!(key in seen))
                print "scripts/check-layers.sh: the known exception \"" exception_line[key] \
                    "\" is gone: take it off the list"
    }
    exit failed
}' "${files[@]}"
