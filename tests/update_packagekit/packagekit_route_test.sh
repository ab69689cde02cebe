#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The PackageKit route of the updater, in a throwaway root (tests/support/throwaway_root.sh): a
# private bus stands in for the system bus (DBUS_SYSTEM_BUS_ADDRESS) and a small service on it
# (fake_packagekit.py) for PackageKit. Where PackageKit runs, the updater asks it for the upgrade of
# "quillmark" (RefreshCache, GetUpdates, UpdatePackages of that package's update with the
# only-trusted flag) and never runs the helper; the outcome is what dpkg says afterwards. Where it
# does not run, the helper is used as before.
#   packagekit_route_test.sh UPDATER HELPER_PATH FAKE_SERVICE
set -euo pipefail
updater="$1"
helper_path="$2"
fake="$3"
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root"
for tool in dpkg dpkg-deb dbus-daemon; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
/usr/bin/python3 -c 'import dbus, dbus.service, dbus.mainloop.glib; from gi.repository import GLib' 2>/dev/null \
  || skip "python3-dbus or python3-gi is missing"
case "$(findmnt -n -o FSTYPE /)" in overlay) ;; *) skip "not inside a throwaway root" ;; esac

work="$(mktemp -d)"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
bus_pid=""
fake_pid=""
stop_fake() {
  if [ -n "$fake_pid" ]; then kill "$fake_pid" 2>/dev/null || true; wait "$fake_pid" 2>/dev/null || true; fi
  fake_pid=""
}
cleanup() { stop_fake; [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

package() { # VERSION: a throwaway package "quillmark" whose program records how it was started
  local root="$work/build/$1"
  mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/quillmark"
  echo "$1" > "$root/usr/share/quillmark/version"
  printf 'Package: quillmark\nVersion: %s\nArchitecture: all\nMaintainer: Test <test@quillmark.invalid>\nDescription: throwaway\n' \
    "$1" > "$root/DEBIAN/control"
  printf '#!/bin/sh\necho "started $*" >> "$QM_TEST_RECORD"\n' > "$root/usr/bin/quillmark"
  chmod 755 "$root/usr/bin/quillmark"
  dpkg-deb -b --root-owner-group "$root" "$work/quillmark_$1_all.deb" >/dev/null
  echo "$work/quillmark_$1_all.deb"
}
first="$(package 1.0)"
newer="$(package 2.0)"
installed() { dpkg-query -W -f='${db:Status-Abbrev}${Version}' quillmark 2>/dev/null | sed -n 's/^ii *//p'; }

# The helper, replaced by one that only says it was run: the PackageKit route must not use it.
mkdir -p "$(dirname "$helper_path")"
printf '#!/bin/sh\necho helper >> "%s"\nexit 16\n' "$work/helper.txt" > "$helper_path"
chmod 755 "$helper_path"

# The private bus, standing in for the system bus.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/address" 4>"$work/bus.pid" 2>/dev/null \
  || skip "the private bus could not be started"
bus_pid="$(cat "$work/bus.pid")"
address="$(head -n1 "$work/address")"
[ -n "$address" ] || skip "the private bus gave no address"
export DBUS_SYSTEM_BUS_ADDRESS="$address"

data="$work/data"
mkdir -p "$data"
export QM_TEST_RECORD="$work/started.txt"
update_id="quillmark;2.0;all;quillmark-stable-main"

start_fake() { # MODE
  : > "$work/calls.txt"
  /usr/bin/python3 "$fake" "$work/calls.txt" "$1" "$update_id" "$newer" 2>"$work/fake.log" &
  fake_pid=$!
  for _ in $(seq 100); do grep -q '^ready$' "$work/calls.txt" 2>/dev/null && return 0; sleep 0.1; done
  cat "$work/fake.log"
  skip "the stand-in for PackageKit did not start on the private bus"
}
run_updater() {
  rm -f "$QM_TEST_RECORD" "$data/Updater.ini" "$work/helper.txt"
  sleep 0 &
  local gone=$!
  wait "$gone"
  "$updater" --wait "$gone" --program /usr/bin/quillmark --data "$data" >"$work/updater.log" 2>&1 || true
  for _ in $(seq 50); do [ -s "$QM_TEST_RECORD" ] && break; sleep 0.1; done
}
reset() { dpkg -i "$first" >/dev/null 2>&1; [ "$(installed)" = 1.0 ] || { fail "version 1.0 could not be installed"; exit 1; }; }

# PackageKit installs the update: the transactions in order, only-trusted, our package alone.
reset
start_fake install
run_updater
stop_fake
grep -q '^RefreshCache' "$work/calls.txt" || fail "no RefreshCache was asked"
grep -q '^SetHints interactive=true' "$work/calls.txt" || fail "PackageKit was not told that it may ask for the password"
[ "$(grep -c '^UpdatePackages' "$work/calls.txt")" = 1 ] || { cat "$work/calls.txt"; fail "UpdatePackages was not asked once"; }
grep -qx "UpdatePackages 2 $update_id" "$work/calls.txt" || { cat "$work/calls.txt"; fail "UpdatePackages was not asked for quillmark's update alone, only trusted"; }
[ "$(grep -n '^RefreshCache' "$work/calls.txt" | cut -d: -f1)" -lt "$(grep -n '^UpdatePackages' "$work/calls.txt" | cut -d: -f1)" ] \
  || fail "the cache was not refreshed before the update"
[ "$(installed)" = 2.0 ] || { cat "$work/updater.log"; fail "PackageKit's update was not installed"; }
grep -q '^NewVersion=2.0' "$data/Updater.ini" || { cat "$data/Updater.ini" "$work/updater.log"; fail "the installed version was not recorded"; }
[ "$(cat "$QM_TEST_RECORD")" = "started /update" ] || fail "after PackageKit's update the program was started as: $(cat "$QM_TEST_RECORD")"
[ ! -e "$work/helper.txt" ] || fail "the helper ran although PackageKit runs"
echo "ok: PackageKit upgraded 1.0 to 2.0"

# PackageKit refuses (a bad signature): nothing installed, the reason told, no helper behind its back.
reset
start_fake refuse
run_updater
stop_fake
grep -qx "UpdatePackages 2 $update_id" "$work/calls.txt" || { cat "$work/calls.txt"; fail "the refused update was not asked for"; }
[ "$(installed)" = 1.0 ] || fail "a refused update changed the installed version to $(installed)"
grep -q "^Failure=The package repository's signature was refused" "$data/Updater.ini" || { cat "$data/Updater.ini" "$work/updater.log"; fail "the refusal was not told"; }
[ "$(cat "$QM_TEST_RECORD")" = "started " ] || fail "after the refusal the program was started as: $(cat "$QM_TEST_RECORD")"
[ ! -e "$work/helper.txt" ] || fail "the helper ran after PackageKit refused"
echo "ok: PackageKit's refusal was told and nothing was installed"

# No PackageKit on the bus: the helper, as before.
reset
run_updater
[ -s "$work/helper.txt" ] || { cat "$work/updater.log"; fail "without PackageKit the helper was not run"; }
[ "$(installed)" = 1.0 ] || fail "without PackageKit the installed version changed"
grep -q '^Failure=The package manager could not install the new version' "$data/Updater.ini" || { cat "$data/Updater.ini"; fail "the helper's failure was not told"; }
echo "ok: without PackageKit the helper was asked"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "packagekit_route_test: all cases passed"
