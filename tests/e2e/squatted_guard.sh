#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The private folder of the single-instance guard made first by another account: the start is
# refused with the reason and a non-zero exit, never ended quietly. A second user is made for the
# test, so it needs root; elsewhere it reports itself skipped.
#   usage: squatted_guard.sh PROGRAM
set -u
program="$1"
if [[ $(id -u) -ne 0 ]] || ! command -v useradd >/dev/null; then echo "skipped: a second user needs root"; exit 77; fi
user="qmsquat$$"
useradd -M -s /usr/sbin/nologin "$user" 2>/dev/null || { echo "skipped: no second user could be made"; exit 77; }
folder="/tmp/quillmark-$(id -u "$user")"
home=$(mktemp -d)
cleanup() { rm -rf "$folder" "$home"; userdel "$user" 2>/dev/null; }
trap cleanup EXIT
chown "$user" "$home"
if ! runuser -u "$user" -- test -x "$program"; then echo "skipped: the second user cannot run $program"; exit 77; fi
rm -rf "$folder"
mkdir -m 700 "$folder" # made by root before the user's first start
output=$(cd / && runuser -u "$user" -- env QUILLMARK_HOME="$home" HOME="$home" QT_QPA_PLATFORM=offscreen \
  "$program" 2>&1)
code=$?
failures=0
check() { if "${@:2}"; then echo "ok: $1"; else failures=$((failures + 1)); echo "FAILED: $1"; fi; }
check "the start ends with a non-zero exit (it was $code)" test "$code" -ne 0
check "and says whose the folder is: $output" grep -qF "cannot start: $folder belongs to another user" <<<"$output"
check "the folder is left as it was" test "$(stat -c '%u %a' "$folder")" = "0 700"
[[ $failures -eq 0 ]]
