#!/usr/bin/python3
"""accessible_names.py PID TITLE_REGEX [NAME...]

Reads the window of process PID whose title matches TITLE_REGEX through the desktop's
accessibility bus (AT-SPI), as a screen reader does, and checks that every control the keyboard
reaches has a name, that no two controls of the window share one, and that each NAME given is
the name of one of its controls. Prints the controls it found. Exit status: 0 when all holds;
1 with "FAILED: ..." otherwise; 77 with "skipped: ..." when the accessibility bus cannot be read.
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
# The items of a list, a combo box or a tab bar (its tabs and scroll buttons) and a spin box's
# edit belong to their control; the reader takes them with it.
CONTAINERS = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_PAGE_TAB_LIST,
              pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TABLE,
              pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_COMBO_BOX,
              pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_SCROLL_BAR}


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away meanwhile
            continue
    return None


def find_window(app, title):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None:
            continue
        showing = window.getState().contains(pyatspi.STATE_SHOWING)
        if showing and re.search(title, window.name or ""):
            return window
    return None


def spoken_name(control):
    """The name a reader says: a combo box's own name is the entry it shows, so it is told by the
    label it is labelled by."""
    if control.getRole() == pyatspi.ROLE_COMBO_BOX:
        for relation in control.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
                return (relation.getTarget(0).name or "").strip()
    return (control.name or "").strip()


def controls(node, found):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getState().contains(pyatspi.STATE_FOCUSABLE):
            found.append(child)
        if child.getRole() not in CONTAINERS:
            controls(child, found)
    return found


def faults_of(found):
    faults, named = [], {}
    for control in found:
        name, role = spoken_name(control), control.getRoleName()
        if not name:
            faults.append(f"a {role} has no name")
        elif name.casefold() in named:
            faults.append(f"a {named[name.casefold()]} and a {role} are both named \"{name}\"")
        else:
            named[name.casefold()] = role
    return faults


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pid, title, expected = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    deadline = time.monotonic() + WAIT
    # The bridge announces a window's controls a little after the window shows: read again until
    # the expected names are there or the time is up.
    while True:
        app, window, found, missing = None, None, [], list(expected)
        try:
            app = find_app(pid)
            window = find_window(app, title) if app is not None else None
            if window is not None:
                found = controls(window, [])
                names = {spoken_name(c) for c in found}
                missing = [n for n in expected if n not in names]
        except Exception:  # the tree changed while being read
            window = None
        if window is not None and found and not missing:
            break
        if time.monotonic() > deadline:
            if app is None:
                print(f"FAILED: process {pid} is not on the accessibility bus")
            elif window is None:
                print(f"FAILED: no window of process {pid} named /{title}/ on the accessibility bus")
            else:
                shown = ", ".join(sorted(f'"{spoken_name(c)}"' for c in found))
                print(f"FAILED: /{title}/ has no control named {missing}; its controls: {shown}")
            return 1
        time.sleep(0.2)
    for control in found:
        print(f"  {control.getRoleName()}: \"{spoken_name(control)}\"")
    faults = faults_of(found)
    for fault in faults:
        print(f"FAILED: /{title}/: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
