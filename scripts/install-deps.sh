#!/usr/bin/env bash
# Installs the Debian 12 packages Pellmark needs to build, test and run, when they are missing.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-wayland libcanberra-dev libicu-dev sound-theme-freedesktop
    libgtest-dev libgmock-dev googletest libbenchmark-dev libsqlite3-dev
    clang libclang-rt-14-dev  # the fuzz targets (libFuzzer), compiled by CI
    locales  # the sources localedef builds the date tests' locales from
    libical-dev  # calendar export and import (iCalendar)
    python3-icalendar  # a second reader of the exported calendar, in the tests
    python3-dateutil  # an expander of the exported recurrence rules, in the tests
    calcurse remind  # other programs' reading of the exported calendar (bench/, docs/performance.md)
    python3-vobject khard  # other programs' readings of the exported address book, in the tests
    clang-format  # the formatting check CI runs
    shellcheck  # the shell scripts' check CI runs
    # a small X desktop with a tray for the desktop runs (tests/desktop/)
    xvfb openbox trayer xdotool x11-utils imagemagick dbus-x11
    # a StatusNotifierItem watcher and panel, for the tray-host desktop run
    haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils
    at-spi2-core python3-pyatspi  # the windows read as a screen reader reads them
    python3-dbus python3-gi  # the stand-in notification server of the notifications desktop run
    cups printer-driver-cups-pdf poppler-utils  # the calendar printed to a PDF queue, in the tests
    weston  # a headless Wayland compositor for the Wayland desktop run
    # the Debian package (scripts/package.sh): build flags, dependencies, checks
    dpkg-dev file lintian appstream desktop-file-utils
    debootstrap  # a fresh Debian 12 to install the package into (scripts/try-package.sh)
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
