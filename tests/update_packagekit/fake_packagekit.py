#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A stand-in for PackageKit on a private bus, with the few methods and signals the updater uses:
# CreateTransaction; on a transaction SetHints, RefreshCache, GetUpdates and UpdatePackages, and the
# signals Package, ErrorCode and Finished. Every call is written to the record file, one line each.
#   fake_packagekit.py RECORD MODE UPDATE_ID [PACKAGE_FILE]
# MODE "install": UpdatePackages of UPDATE_ID with the only-trusted flag installs PACKAGE_FILE with
# dpkg and finishes with success. MODE "refuse": it finishes failed with error 30 (a bad signature)
# and installs nothing. Anything else asked of it is a failure too.
import subprocess
import sys

import dbus
import dbus.service
import dbus.mainloop.glib
from gi.repository import GLib

RECORD, MODE, UPDATE_ID = sys.argv[1], sys.argv[2], sys.argv[3]
PACKAGE_FILE = sys.argv[4] if len(sys.argv) > 4 else ""
SERVICE = "org.freedesktop.PackageKit"
TRANSACTION = "org.freedesktop.PackageKit.Transaction"
EXIT_SUCCESS, EXIT_FAILED = 1, 2
ONLY_TRUSTED = 1 << 1


def record(line):
    with open(RECORD, "a") as out:
        out.write(line + "\n")


class Transaction(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)

    def later(self, *steps):
        def run():
            for step in steps:
                step()
            return False
        GLib.timeout_add(50, run)

    @dbus.service.signal(TRANSACTION, signature="uss")
    def Package(self, info, package_id, summary):
        pass

    @dbus.service.signal(TRANSACTION, signature="us")
    def ErrorCode(self, code, details):
        pass

    @dbus.service.signal(TRANSACTION, signature="uu")
    def Finished(self, exit_value, runtime):
        pass

    @dbus.service.method(TRANSACTION, in_signature="as")
    def SetHints(self, hints):
        record("SetHints " + ",".join(hints))

    @dbus.service.method(TRANSACTION, in_signature="b")
    def RefreshCache(self, force):
        record("RefreshCache %s" % bool(force))
        self.later(lambda: self.Finished(EXIT_SUCCESS, 10))

    @dbus.service.method(TRANSACTION, in_signature="t")
    def GetUpdates(self, filters):
        record("GetUpdates %d" % filters)
        self.later(lambda: self.Package(3, "other;1.1;all;debian", "another update"),
                   lambda: self.Package(3, UPDATE_ID, "Quillmark"),
                   lambda: self.Finished(EXIT_SUCCESS, 10))

    @dbus.service.method(TRANSACTION, in_signature="tas")
    def UpdatePackages(self, flags, package_ids):
        record("UpdatePackages %d %s" % (flags, ",".join(package_ids)))
        if MODE == "install" and flags & ONLY_TRUSTED and list(package_ids) == [UPDATE_ID]:
            installed = subprocess.run(["dpkg", "-i", PACKAGE_FILE], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL).returncode == 0
            self.later(lambda: self.Finished(EXIT_SUCCESS if installed else EXIT_FAILED, 10))
        else:
            self.later(lambda: self.ErrorCode(30, "The package is not signed by a trusted key"),
                       lambda: self.Finished(EXIT_FAILED, 10))


class PackageKit(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/PackageKit")
        self.bus = bus
        self.count = 0

    @dbus.service.method("org.freedesktop.PackageKit", out_signature="o")
    def CreateTransaction(self):
        self.count += 1
        path = "/%d_fake" % self.count
        Transaction(self.bus, path)
        record("CreateTransaction")
        return dbus.ObjectPath(path)


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SystemBus()
name = dbus.service.BusName(SERVICE, bus)
service = PackageKit(bus)
record("ready")
GLib.MainLoop().run()
