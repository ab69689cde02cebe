#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, under a real X display: a plan handed to the running copy while one of its dialogs is
# open waits for the dialog to close; the socket drops an oversized request; a normal exit removes
# the lock and the socket.
#   usage: guard_handoff.sh PROGRAM     (run it under xvfb-run; openbox is used when installed)
set -u
program="$1"
home=$(mktemp -d)
plans=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
export QUILLMARK_HOME="$home" XDG_RUNTIME_DIR="$runtime"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
  rm -rf "$home" "$plans" "$runtime"
}
trap cleanup EXIT
failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else failures=$((failures + 1)); echo "FAILED: $1"; fi
}
if ! command -v openbox >/dev/null; then echo "openbox is needed to drive the dialogs"; exit 77; fi
openbox >/dev/null 2>&1 & wm=$!
sleep 0.5

windows() { xdotool search --onlyvisible --name '^(.* — )?Quillmark$' 2>/dev/null | sort -u; }
within_10s() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; return 1; }
has_window() { [[ -n "$(windows)" ]]; }
gone() { ! kill -0 "$1" 2>/dev/null; }
recent_is() { grep -q "^Plan1=\"$1\"" "$home/QMK.ini" 2>/dev/null; }
write_plan() { # FILE CLIENT
  printf '[Info]\r\nClient=%s\r\nStation=WQMK\r\nSalesrep=Pat\r\nStartMonth=May\r\nBudget=12000\r\nRate=50\r\nProfile=Test Shop\r\nCurrency=0\r\n[Profile]\r\nName=Test Shop\r\n' "$2" >"$1"
  for m in Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov; do printf '%s=8.0\r\n' "$m" >>"$1"; done
  printf 'Dec=12.0\r\n' >>"$1"
}
{
  printf '"None"\r\n'; for _ in $(seq 12); do printf '0\r\n'; done
  printf '"Test Shop"\r\n'; for v in 8 8 8 8 8 8 8 8 8 8 8 12; do printf '%s\r\n' "$v"; done
} >"$home/Categories.dat"
write_plan "$plans/first.qmplan" "First Client"
write_plan "$plans/options.qmplan" "Options Client"
write_plan "$plans/open.qmplan" "Open Client"
guard_folder="/tmp/quillmark-$(id -u)"
guard_base() { printf '%s' "$(realpath "$1")" | sha256sum | cut -c1-24; }
lock="$guard_folder/QMK_3-$(guard_base "$home").lock"
socket="$guard_folder/QMK_3-$(guard_base "$home").socket"

(cd "$plans" && exec "$program" first.qmplan) & first=$!; pids+=("$first")
check "the first copy shows its window" within_10s has_window
check "and opens its plan" within_10s recent_is "$plans/first.qmplan"
window=$(windows | head -n 1)

# A dialog open (Options from the Plan menu, the Open Plan file dialog): the plan handed over waits
# until it is closed, then opens.
dialog_open() { [[ "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l)" -ge 1 ]]; }
dialog_closed() { ! dialog_open "$1"; }
while IFS='|' read -r keys title plan; do
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers ${keys% *}; [[ "$keys" == *" "* ]] && { sleep 0.5; xdotool key "${keys#* }"; }
  check "the dialog ($title) opens" within_10s dialog_open "$title"
  "$program" "$plans/$plan"
  check "the start handing over $plan ends with 0" test $? -eq 0
  sleep 1.5
  check "with the dialog ($title) open, $plan waits" recent_is "$plans/first.qmplan"
  check "and the dialog is still open" dialog_open "$title"
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name "$title" | head -n 1)" 2>/dev/null
  xdotool key --clearmodifiers alt+F4
  check "the dialog ($title) closes" within_10s dialog_closed "$title"
  check "then $plan opens" within_10s recent_is "$plans/$plan"
  # the next round starts from the first plan again
  "$program" "$plans/first.qmplan"; within_10s recent_is "$plans/first.qmplan"
done <<'ROUNDS'
alt+p o|Options$|options.qmplan
ctrl+o|^Open Plan$|open.qmplan
ROUNDS

# An oversized request is dropped without the copy growing; it still serves the next start.
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$first/status"; }
before=$(rss_kib)
python3 - "$socket" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
chunk = b"open /" + b"x" * (1 << 20)
try:
    for _ in range(256):  # 256 MB without a line end
        s.sendall(chunk)
except OSError:
    pass  # the copy closed the connection: as it should
PY
sleep 1
after=$(rss_kib)
check "a 256 MB request leaves the copy's memory within 64 MB of what it was ($before -> $after KiB)" \
  test $((after - before)) -lt 65536
"$program" "$plans/open.qmplan"
check "the copy still takes a plan handed over" within_10s recent_is "$plans/open.qmplan"
# A connection that sends nothing is closed by the deadline.
timeout 20 python3 - "$socket" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
s.settimeout(15)
sys.exit(0 if s.recv(1) == b"" else 1)
PY
check "a silent connection is closed within the deadline" test $? -eq 0

# A normal exit (Plan > Exit) removes the lock and the socket.
check "while the copy runs, its lock and socket are there" test -e "$lock" -a -S "$socket"
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --clearmodifiers alt+p x
check "Exit ends the copy" within_10s gone "$first"
check "the lock file is removed" test ! -e "$lock"
check "the socket is removed" test ! -e "$socket"

echo "$failures failed"
[[ $failures -eq 0 ]]
