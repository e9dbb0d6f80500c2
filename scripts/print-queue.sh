#!/usr/bin/env bash
# A printer of its own for the printing test: a private CUPS scheduler, run as the calling user
# with its configuration, spool and socket in DIR, whose one queue (the default) writes each job
# as a PDF file into DIR/printed. Nothing of the machine's own CUPS is used or changed, and no
# job goes to a real printer or into anyone's home.
#
#   scripts/print-queue.sh start DIR   start it; prints the lines to give to `eval`, which tell
#                                      the printing test where the scheduler listens, the queue
#                                      and where the printed files go:
#                                        PELLMARK_TEST_CUPS_SERVER, PELLMARK_TEST_PRINTER,
#                                        PELLMARK_TEST_PRINT_FOLDER
#   scripts/print-queue.sh stop DIR    end the scheduler started in DIR
#
# Only the printing test turns to it (it sets CUPS_SERVER for itself): the other tests see the
# machine's printers, or none, as before. `CUPS_SERVER=$PELLMARK_TEST_CUPS_SERVER lp FILE` prints
# to it by hand.
#
# The queue passes the PDF the program prints through the CUPS filters (pdftopdf) into a file,
# as a PDF printer would: Debian 12 packages cups (the scheduler and its filters) and
# poppler-utils (which the test reads the file back with).
set -euo pipefail

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
mkdir -p "$2"
dir=$(cd "$2" && pwd)
queue=pellmark-test

stop() {
    local pid
    [ -f "$dir/cupsd.pid" ] || return 0
    pid=$(cat "$dir/cupsd.pid")
    rm -f "$dir/cupsd.pid"
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

case $action in
stop)
    stop
    exit 0
    ;;
start) ;;
*) usage ;;
esac

cupsd=/usr/sbin/cupsd
[ -x "$cupsd" ] || {
    echo "print-queue.sh: $cupsd is not installed (Debian: cups)" >&2
    exit 1
}
socket=$dir/cups.sock
# A socket's path is at most 107 bytes.
((${#socket} < 108)) || {
    echo "print-queue.sh: $dir is too long a path for the scheduler's socket" >&2
    exit 1
}
stop
rm -rf "${dir:?}/etc" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/printed" "$socket"
mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/printed"

# Only the socket is listened on; anyone who can reach it may print and manage the queue.
cat >"$dir/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
EOF
# A PDF printer: what pdftopdf makes of the job is the printer's language, written unchanged.
cat >"$dir/pdf-printer.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PMTEST.PPD"
*Manufacturer: "Pellmark"
*Product: "(Pellmark test printer)"
*ModelName: "Pellmark test PDF printer"
*ShortNickName: "Pellmark test PDF printer"
*NickName: "Pellmark test PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
EOF

setsid "$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null \
    >"$dir/log/cupsd.log" 2>&1 &
echo $! >"$dir/cupsd.pid"
export CUPS_SERVER=$socket
up=no
for _ in $(seq 1 100); do
    # lpstat -r says whether the scheduler answers, but exits 0 either way.
    if [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; then
        up=yes
        break
    fi
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
    sleep 0.1
done
if [ "$up" != yes ]; then
    echo "print-queue.sh: the scheduler did not start; its log:" >&2
    cat "$dir/log/cupsd.log" "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    exit 1
fi
# lpadmin says PPD files are deprecated; they are what a queue without a network printer has.
if ! out=$(lpadmin -p "$queue" -v "file://$dir/printed/job.pdf" -P "$dir/pdf-printer.ppd" \
    -E 2>&1 && lpadmin -d "$queue" 2>&1); then
    echo "print-queue.sh: the queue could not be made: $out" >&2
    stop
    exit 1
fi
echo "export PELLMARK_TEST_CUPS_SERVER=$socket"
echo "export PELLMARK_TEST_PRINTER=$queue"
echo "export PELLMARK_TEST_PRINT_FOLDER=$dir/printed"
