#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a screen reader finds of one program over the accessibility bus (AT-SPI), as JSON.

    atspi_tree.py PID

Each top-level window of the program with pid PID, and every object in it that is shown:
its role name, name, states, text (for objects that offer one) and depth. Exit status 77 when
there is no accessibility bus to ask, 1 when the program does not appear on it in time."""
import json
import sys
import time

try:
    import dbus
except ImportError:
    print("python3-dbus is missing", file=sys.stderr)
    sys.exit(77)

ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
STATES = {16: "modal", 23: "selected", 25: "showing", 30: "visible", 12: "focused"}
MOST_OBJECTS = 3000  # a list with thousands of items is not walked to its end


def states_of(obj):
    words = obj.GetState(dbus_interface=ACCESSIBLE)
    bits = int(words[0]) | (int(words[1]) << 32)
    return sorted(name for bit, name in STATES.items() if bits & (1 << bit))


def describe(bus, name, path, depth):
    obj = bus.get_object(name, path, introspect=False)
    props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
    node = {
        "role": str(obj.GetRoleName(dbus_interface=ACCESSIBLE)),
        "name": str(props.Get(ACCESSIBLE, "Name")),
        "states": states_of(obj),
        "depth": depth,
    }
    if TEXT in [str(i) for i in obj.GetInterfaces(dbus_interface=ACCESSIBLE)]:
        node["text"] = str(obj.GetText(0, -1, dbus_interface=TEXT))
    return obj, node


def walk(bus, name, path, depth, out):
    if len(out) >= MOST_OBJECTS:
        return
    obj, node = describe(bus, name, path, depth)
    out.append(node)
    # What is hidden is walked only for a list's items (the chosen item of a closed drop-down).
    if "showing" not in node["states"] and node["role"] not in ("list", "combo box"):
        return
    for child_name, child_path in obj.GetChildren(dbus_interface=ACCESSIBLE):
        walk(bus, str(child_name), str(child_path), depth + 1, out)


def main():
    pid = int(sys.argv[1])
    try:
        session = dbus.SessionBus()
        address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
        bus = dbus.bus.BusConnection(str(address))
    except dbus.DBusException as error:
        print("no accessibility bus: %s" % error, file=sys.stderr)
        sys.exit(77)
    registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus")
    deadline = time.time() + 60  # a busy machine may take long to start the registry
    while True:
        for name, path in registry.GetChildren(dbus_interface=ACCESSIBLE):
            try:
                if int(daemon.GetConnectionUnixProcessID(name)) != pid:
                    continue
            except dbus.DBusException:
                continue
            app = bus.get_object(str(name), str(path), introspect=False)
            windows = []
            for window_name, window_path in app.GetChildren(dbus_interface=ACCESSIBLE):
                nodes = []
                walk(bus, str(window_name), str(window_path), 0, nodes)
                windows.append(nodes)
            if windows:
                json.dump(windows, sys.stdout)
                return
        if time.time() > deadline:
            print("the program did not appear on the accessibility bus", file=sys.stderr)
            sys.exit(1)
        time.sleep(0.2)


main()
