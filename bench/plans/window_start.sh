#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up as the user sees it: from exec to the window mapped on the display (polled with xdotool
# every few milliseconds), Quillmark's planner against a bare Qt window, alternating, each start on
# a fresh data folder; medians of ROUNDS starts, wall time and the processor time the process had
# used when its window was seen (from /proc: its threads' schedstat, to the microsecond).
#   usage: xvfb-run -a bench/plans/window_start.sh QUILLMARK BARE_WINDOW [ROUNDS]
set -u
quillmark="$1"
bare="$2"
rounds="${3:-9}"
ticks=$(getconf CLK_TCK)

# Starts PROGRAM, waits for a window named NAME and prints "WALL_MS CPU_MS".
start_once() {
  local program="$1" name="$2" home start end pid cpu
  home=$(mktemp -d)
  printf '[Options]\r\nAutoUpdate=0\r\n' >"$home/QMK.ini"
  start=$(date +%s%N)
  QUILLMARK_HOME="$home" QUILLMARK_UPDATE_URL=http://127.0.0.1:9/none "$program" & pid=$!
  until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$program ended without a window" >&2; exit 1; }
    sleep 0.002
  done
  end=$(date +%s%N)
  # The time on a processor of each of its threads so far, in nanoseconds (schedstat), where the
  # kernel keeps it; else user + system time from stat, in the kernel's ticks.
  if [[ -r "/proc/$pid/schedstat" ]]; then
    cpu=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.1f", s / 1e6 }')
  else
    cpu=$(awk -v t="$ticks" '{ print ($14 + $15) * 1000 / t }' "/proc/$pid/stat")
  fi
  kill -9 "$pid"; wait "$pid" 2>/dev/null
  rm -rf "$home"
  echo "$(((end - start) / 1000000)) $cpu"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The display answers before the first start (xvfb-run may return before its server takes clients).
for _ in $(seq 250); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.02; done

load=$(cut -d' ' -f1-3 /proc/loadavg)
ours_wall=(); ours_cpu=(); bare_wall=(); bare_cpu=()
for _ in $(seq "$rounds"); do
  read -r wall cpu < <(start_once "$quillmark" '^Quillmark$'); ours_wall+=("$wall"); ours_cpu+=("$cpu")
  read -r wall cpu < <(start_once "$bare" '^Bare window$'); bare_wall+=("$wall"); bare_cpu+=("$cpu")
done
qw=$(median "${ours_wall[@]}"); bw=$(median "${bare_wall[@]}")
qc=$(median "${ours_cpu[@]}"); bc=$(median "${bare_cpu[@]}")
echo "exec to the window mapped, medians of $rounds alternating starts; load average before: $load"
awk -v q="$qw" -v b="$bw" 'BEGIN { printf "  wall:      quillmark %4d ms   bare window %4d ms   ratio %.2f (target 1.3) %s\n", q, b, q / b, q / b <= 1.3 ? "ok" : "OVER" }'
awk -v q="$qc" -v b="$bc" 'BEGIN { printf "  processor: quillmark %6.1f ms bare window %6.1f ms ratio %.2f\n", q, b, (b > 0 ? q / b : 0) }'
echo "  quillmark wall: ${ours_wall[*]} ms; bare window wall: ${bare_wall[*]} ms"
