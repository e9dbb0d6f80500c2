#!/usr/bin/python3
"""notification_server.py LOG [ANSWER]

A desktop notification server for the desktop runs: takes org.freedesktop.Notifications on the
session bus, reads the body as markup, and writes each call it receives to LOG as one JSON line
(Notify with its summary, body, actions, hints and expiry; CloseNotification with its id). The
first notification offering the action ANSWER (default "acknowledge") is answered by it a second
later, as a person clicking it: ActionInvoked, then NotificationClosed. Runs until killed.
Exit status 77 with "skipped: ..." when python3-dbus or python3-gi is missing.
"""
import json
import sys

try:
    import dbus
    import dbus.service
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib
except ImportError as missing:
    print(f"skipped: the notification server needs {missing.name} (Debian: python3-dbus python3-gi)")
    sys.exit(77)

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
CLOSED_BY_CALL = 3
CLOSED_BY_USER = 2


def plain(value):
    """A D-Bus value as JSON can hold it; image data as its size and first pixel."""
    if isinstance(value, dbus.Struct) and len(value) == 7:
        width, height, stride, alpha, bits, channels, data = value
        return {"width": int(width), "height": int(height), "stride": int(stride),
                "alpha": bool(alpha), "bits": int(bits), "channels": int(channels),
                "bytes": len(data), "first": [int(b) for b in data[:channels]]}
    if isinstance(value, (dbus.Byte, dbus.Int32, dbus.UInt32, dbus.Int64)):
        return int(value)
    if isinstance(value, dbus.Boolean):
        return bool(value)
    return str(value)


class Server(dbus.service.Object):
    def __init__(self, bus, log, answer):
        super().__init__(bus, PATH)
        self.log = log
        self.answer = answer
        self.answered = False
        self.next_id = 0

    def write(self, record):
        with open(self.log, "a", encoding="utf-8") as out:
            out.write(json.dumps(record) + "\n")

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body", "body-markup"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ("fake", "pellmark-tests", "1", "1.2")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.next_id += 1
        nid = self.next_id
        self.write({"call": "Notify", "id": nid, "app": str(app), "icon": str(icon),
                    "summary": str(summary), "body": str(body),
                    "actions": [str(a) for a in actions],
                    "hints": {str(k): plain(v) for k, v in hints.items()},
                    "timeout": int(timeout)})
        if not self.answered and self.answer in actions[::2]:
            self.answered = True
            GLib.timeout_add(1000, self.choose, nid)
        return dbus.UInt32(nid)

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, nid):
        self.write({"call": "CloseNotification", "id": int(nid)})
        self.NotificationClosed(nid, CLOSED_BY_CALL)

    def choose(self, nid):
        self.write({"call": "ActionInvoked", "id": nid, "action": self.answer})
        self.ActionInvoked(dbus.UInt32(nid), self.answer)
        self.NotificationClosed(dbus.UInt32(nid), CLOSED_BY_USER)
        return False

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, nid, action):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    server = Server(bus, sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "acknowledge")
    print(f"serving {name.get_name()}", flush=True)
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
