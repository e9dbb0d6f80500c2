#!/usr/bin/env bash
# scripts/try-package.sh DEB [OUTDIR]: installs the Debian package DEB (scripts/package.sh makes
# it) into a fresh Debian 12 made with debootstrap, with nothing but what the package depends on
# and the tools of a small X desktop, and there runs tests/desktop/first-start.sh as a new user:
# the icon comes into the notification area and a reminder put with pellmark-qdb comes up. Needs
# root (debootstrap, chroot, mounts) and Debian's package archive; takes a few minutes, so CI
# does not run it. Everything it printed is kept in OUTDIR/try-package.log (OUTDIR: a new folder
# under /var/tmp unless given), the desktop run's logs and screenshots in OUTDIR/first-start;
# the chroot is removed at the end unless PELLMARK_KEEP_CHROOT=1.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 DEB [OUTDIR]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "try-package.sh: needs root (debootstrap and chroot)" >&2; exit 2; }
deb=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$(mktemp -d /var/tmp/pellmark-try-package.XXXXXX)}
mkdir -p "$out" && out=$(cd "$out" && pwd)
mirror=${PELLMARK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root="$out/chroot"
exec > >(tee "$out/try-package.log") 2>&1
started=$SECONDS
echo "package: $deb"
command -v debootstrap >/dev/null || { echo "FAILED: debootstrap is not installed"; exit 1; }

mounted=()
# Run by the EXIT trap (shellcheck sees no call of it).
# shellcheck disable=SC2317
cleanup() {
    local m
    for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do umount -l "${mounted[m]}" 2>/dev/null || true; done
    if [ -z "${PELLMARK_KEEP_CHROOT:-}" ] && [ -d "$root" ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
mount_in() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounted+=("$root$2")
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "== a fresh Debian 12 (debootstrap --variant=minbase bookworm)"
rm -rf --one-file-system "$root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 \
    || { echo "FAILED: debootstrap (see $out/debootstrap.log)"; exit 1; }
echo "  $((SECONDS - started)) s"
mount_in proc /proc -t proc
mount_in /dev /dev --bind
mount_in devpts /dev/pts -t devpts
mount_in tmpfs /dev/shm -t tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"

echo "== the package and a small X desktop, without recommended packages"
cp "$deb" "$root/tmp/"
desktop=(xvfb openbox trayer xdotool x11-utils imagemagick dbus-x11)
in_root apt-get update -q >"$out/apt.log" 2>&1
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "/tmp/$(basename "$deb")" "${desktop[@]}" >>"$out/apt.log" 2>&1 \
    || { echo "FAILED: apt-get install (see $out/apt.log)"; tail -20 "$out/apt.log"; exit 1; }
# The fields are dpkg-query's, not the shell's.
# shellcheck disable=SC2016
in_root dpkg-query -W -f='  ${Package} ${Version}\n  Depends: ${Depends}\n' pellmark
echo "  $((SECONDS - started)) s"

echo "== the first start of a new user"
in_root useradd -m tester
mkdir -p "$root/opt/check"
cp "$source_dir/tests/desktop/first-start.sh" "$source_dir/tests/desktop/desktop-lib.sh" \
    "$root/opt/check/"
status=0
in_root su tester -c "/opt/check/first-start.sh /usr /home/tester/first-start" || status=$?
rm -rf "$out/first-start"
cp -r "$root/home/tester/first-start" "$out/first-start" 2>/dev/null || true
echo "== $((SECONDS - started)) s in all; first-start.sh ended with status $status"
echo "log: $out/try-package.log"
exit "$status"
