#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, under a real X display: the program started over a data folder whose remembered
# client names a profile that has since been deleted and a misspelt start month opens on "None"
# and January. The window is closed through its close box (the window manager's Alt+F4) or, with
# no window manager, through Plan > Exit; closing writes back what the window shows, which is then
# read from QMK.ini.
#   usage: remembered_client_e2e.sh PROGRAM     (run it under xvfb-run)
set -u
program="$1"
work=$(mktemp -d)
home="$work/data"
mkdir -p "$home" "$work/runtime" "$work/tmp"
chmod 700 "$work/runtime"
# A lock, a socket and a data folder of its own, apart from any other copy of the program.
export QUILLMARK_HOME="$home" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else failures=$((failures + 1)); echo "FAILED: $1"; fi
}
crlf() { printf '%s\r\n' "$@"; }
profile() { # NAME and twelve percentages
  crlf "\"$1\""; shift; crlf "$@"
}

# "Jewelry Stores" is no longer among the profiles; "Janury" is no month.
{
  profile "None" 0 0 0 0 0 0 0 0 0 0 0 0
  profile "Beer" 7.5 7.2 8.1 8.5 9.2 9.5 9.6 9.2 8.2 7.9 7.4 7.7
  profile "Florists" 6.5 9.6 7.7 8.5 11.7 8.1 7 7 7.5 7.9 7.5 11
} > "$home/Categories.dat"
cp "$home/Categories.dat" "$work/Categories.before"
crlf "[Options]" "RememberClient=1" "AutoUpdate=0" \
     "[Info]" "Client=Rosie's Flowers" "StartMonth=Janury" "Budget=12000" "Profile=Jewelry Stores" > "$home/QMK.ini"

wm_ready() { # up to 5 s: the window manager has announced itself on the root window
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0; sleep 0.1; done
  return 1
}
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 & wm=$!
  wm_ready || { kill "$wm" 2>/dev/null; unset wm; }
fi

window() { xdotool search --onlyvisible --name '^Quillmark$' 2>/dev/null | head -n 1; }
wait_for_window() { # up to 10 s
  for _ in $(seq 100); do [[ -n "$(window)" ]] && return 0; sleep 0.1; done
  return 1
}
running() { kill -0 "$pid" 2>/dev/null; }
wait_for_exit() { # up to 5 s
  for _ in $(seq 50); do running || return 0; sleep 0.1; done
  return 1
}
close_window() {
  local w; w=$(window)
  [[ -z "$w" ]] && return
  if [[ -n "${wm:-}" ]]; then
    xdotool windowactivate --sync "$w" key alt+F4
  else
    xdotool windowfocus --sync "$w" key alt+p sleep 0.3 key x
  fi
}

"$program" & pid=$!
check "the planner window opens" wait_for_window
# The window manager may still be taking the window over: a close that is not seen is repeated.
for _ in 1 2 3; do running || break; close_window; wait_for_exit && break; done
check "the program ends once its window is closed" wait_for_exit
wait "$pid"; code=$?; pid=""
check "it ends with exit code 0" test "$code" -eq 0

info() { grep -a "^$1=" "$home/QMK.ini" | head -n 1 | tr -d '\r' | cut -d= -f2-; }
check "the profile shown is \"None\" (was: $(info Profile))" test "$(info Profile)" = "None"
check "the start month shown is January (was: $(info StartMonth))" test "$(info StartMonth)" = "January"
check "the client came back (was: $(info Client))" test "$(info Client)" = "Rosie's Flowers"
# The plan's amount, written as a plain number whatever form the field shows it in.
check "the budget came back (was: $(info Budget))" test "$(info Budget)" = "12000"
check "the ratios are the defaults (was: $(info Opportunity)/$(info MaxValue)/$(info CurrValue))" \
  test "$(info Opportunity)/$(info MaxValue)/$(info CurrValue)" = "10/90/65"
check "Categories.dat is unchanged" cmp -s "$home/Categories.dat" "$work/Categories.before"

[[ $failures -eq 0 ]] && echo "all passed"
[[ $failures -eq 0 ]]
