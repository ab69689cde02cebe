#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, under a real X display: a QMK.ini that cannot be read (a folder, a FIFO, a file
# without read permission) is told in a notice when the program starts, and the file is left as it
# was through a whole run and its close.
#   usage: unreadable_settings.sh CASE PROGRAM   (CASE: folder, fifo or unreadable; under xvfb-run)
set -u
kind="$1"
program="$2"
home=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
export QUILLMARK_HOME="$home" XDG_RUNTIME_DIR="$runtime"
cleanup() {
  [[ -n "${copy:-}" ]] && kill -9 "$copy" 2>/dev/null
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
  chmod -R u+rwx "$home" 2>/dev/null
  rm -rf "$home" "$runtime"
}
trap cleanup EXIT
failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else failures=$((failures + 1)); echo "FAILED: $1"; fi
}

settings="$home/QMK.ini"
case "$kind" in
folder)
  mkdir "$settings"
  printf 'kept\n' >"$settings/inside"
  unchanged() { [[ -d "$settings" && "$(ls -A "$settings")" == inside && "$(cat "$settings/inside")" == kept ]]; }
  ;;
fifo)
  mkfifo "$settings"
  unchanged() { [[ -p "$settings" ]]; }
  ;;
unreadable)
  printf '[Options]\r\nCurrency=2\r\n' >"$settings"
  chmod 000 "$settings"
  if head -c1 "$settings" >/dev/null 2>&1; then
    echo "this user reads a file without read permission (root): the fault cannot be set up here"
    exit 77
  fi
  unchanged() {
    [[ "$(stat -c %a "$settings")" == 0 ]] && chmod 600 "$settings" &&
      [[ "$(cat "$settings")" == $'[Options]\r\nCurrency=2\r' ]]; local same=$?
    chmod 000 "$settings"
    return $same
  }
  ;;
*)
  echo "unknown case $kind"
  exit 2
  ;;
esac

if ! command -v openbox >/dev/null || ! command -v xdotool >/dev/null; then
  echo "openbox and xdotool are needed to drive the windows"
  exit 77
fi
openbox >/dev/null 2>&1 & wm=$!
sleep 0.5

shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
within_10s() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; return 1; }
is_shown() { [[ -n "$(shown "$1")" ]]; }
not_shown() { [[ -z "$(shown "$1")" ]]; }
gone() { ! kill -0 "$copy" 2>/dev/null; }
press() { # press TITLE KEYS...: the window of that title in front, then the keys
  local window
  window=$(shown "$1") || return 1
  [[ -n "$window" ]] || return 1
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers "${@:2}"
}

"$program" & copy=$!
check "the start tells that the settings could not be read" within_10s is_shown '^Settings Not Read$'
press '^Settings Not Read$' Return
check "the notice goes with Enter" within_10s not_shown '^Settings Not Read$'
check "the planner window is there" within_10s is_shown '^Quillmark$'
check "the settings file is as it was while the program runs" unchanged

# Plan > Exit. The file was told at start, with the word that nothing can be saved to it: the close
# writes nothing and does not tell it again.
press '^Quillmark$' alt+p x
told_again=0
for _ in $(seq 100); do
  gone && break
  if is_shown '^Settings Not Saved$'; then told_again=1; press '^Settings Not Saved$' Return; fi
  sleep 0.1
done
check "the program ends" gone
check "the close does not tell the unreadable file a second time" test "$told_again" -eq 0
check "the settings file is left as it was" unchanged
check "no temporary file is left beside it" test -z "$(find "$home" -maxdepth 1 -name '.QMK.ini.*')"

echo "$failures failed"
[[ $failures -eq 0 ]]
