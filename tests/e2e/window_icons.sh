#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, under a real X display: the planner and a window opened from it (Help, on F1) carry
# the program's own 256-pixel picture as their icon, as the desktop's task bar reads it.
#   usage: window_icons.sh PROGRAM   (under xvfb-run)
set -u
program="$1"
command -v xprop >/dev/null || { echo "xprop missing"; exit 77; }
home=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
export QUILLMARK_HOME="$home" XDG_RUNTIME_DIR="$runtime"
cleanup() {
  [[ -n "${copy:-}" ]] && kill -9 "$copy" 2>/dev/null
  rm -rf "$home" "$runtime"
}
trap cleanup EXIT
failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else failures=$((failures + 1)); echo "FAILED: $1"; fi
}
window_named() { # NAME: the id of the first shown window of that name, within 10 s
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# The icon's first picture is 256 × 256, and not a blank one.
has_programs_icon() { # WINDOW
  local icon
  icon=$(xprop -id "$1" -notype 32c _NET_WM_ICON 2>/dev/null)
  [[ "$icon" == "_NET_WM_ICON = 256, 256, "* ]] && grep -qE ', [1-9][0-9]*' <<<"${icon#*= 256, 256, }"
}

"$program" & copy=$!
planner=$(window_named '^Quillmark$')
check "the planner's window shows" test -n "$planner"
check "the planner carries the program's icon" has_programs_icon "$planner"
xdotool key --window "$planner" F1
help=$(window_named '^Quillmark Help$')
check "F1 opens the help window" test -n "$help"
check "the help window carries the program's icon" has_programs_icon "$help"
[[ $failures -eq 0 ]]
