#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as a desktop user's session would: on the X display of xvfb-run, under a
# window manager (Openbox), with a session bus of its own that starts the accessibility bus a
# screen reader listens on.
#   desktop_session.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
for tool in openbox dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }
done
exec dbus-run-session -- bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    rc=$?
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    exit "$rc"' desktop_session "$@"
