#!/usr/bin/python3
"""wayland_windows.py PID TITLE_REGEX [BUTTON]

Waits until process PID shows a window whose title matches TITLE_REGEX, read through the
accessibility bus (AT-SPI), which works the same on any display server; with BUTTON, presses the
push button of that name in it (its default action, as a screen reader's user does) and waits
until the window is no longer showing. Prints what it saw. Exit status: 0 when all came about,
1 with "FAILED: ..." otherwise, 77 with "skipped: ..." when AT-SPI cannot be read.
"""
import os
import re
import sys
import time

try:
    import pyatspi
except ImportError:
    print("skipped: python3-pyatspi is not installed")
    sys.exit(77)

WAIT = float(os.environ.get("PELLMARK_DESKTOP_WAIT", "15"))


def showing_windows(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
                    yield window
        except Exception:  # an application or window that went away meanwhile
            continue


def find_window(pid, title):
    for window in showing_windows(pid):
        if re.search(title, window.name or ""):
            return window
    return None


def find_button(node, name):
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and (node.name or "").replace("&", "") == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = child is not None and find_button(child, name)
        if found:
            return found
    return None


def wait_for(what, deadline):
    while time.monotonic() < deadline:
        result = what()
        if result:
            return result
        time.sleep(0.1)
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    pid, title = int(sys.argv[1]), sys.argv[2]
    button = sys.argv[3] if len(sys.argv) > 3 else None
    deadline = time.monotonic() + WAIT
    window = wait_for(lambda: find_window(pid, title), deadline)
    if window is None:
        seen = [w.name for w in showing_windows(pid)]
        print(f"FAILED: no window titled {title} within {WAIT:.0f}s (showing: {seen})")
        return 1
    print(f"window shown: {window.name}")
    if button is None:
        return 0
    target = find_button(window, button)
    if target is None:
        print(f"FAILED: the window {window.name} has no button {button}")
        return 1
    target.queryAction().doAction(0)
    if wait_for(lambda: find_window(pid, title) is None, time.monotonic() + WAIT) is None:
        print(f"FAILED: pressing {button} left the window {window.name} showing")
        return 1
    print(f"pressed {button}: the window is gone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
