#!/bin/sh
# Idle processor use of the real program: tesselor on the demonstration ROM under a virtual X
# server, the pointer resting over the view, nothing else happening. It reads the process's
# user and system time from /proc before and after SECONDS idle seconds and prints the share
# of one core it used. A measurement, not a test: run it by hand on a quiet machine.
#
#   idle_cpu.sh TESSELOR DEMO_ROM [SECONDS]      (make builds both: build/src/app/tesselor and
#                                                 build/data/demo.bin)
set -u

if [ "${1:-}" = "--inside" ]; then
  shift
  tesselor=$1 rom=$2 seconds=$3 work=$4
  XDG_CONFIG_HOME=$work/config  # the remembered window size stays here
  export XDG_CONFIG_HOME
  cp "$rom" "$work/demo.bin" || exit 1
  "$tesselor" "$work/demo.bin" >"$work/tesselor.log" 2>&1 &
  pid=$!
  id=""
  i=0
  while [ -z "$id" ] && [ $i -lt 60 ]; do
    sleep 0.5
    id=$(xwininfo -root -tree 2>/dev/null | grep -F -- " - Tesselor v.50B\"" | head -n 1 |
         awk '{print $1}')
    i=$((i + 1))
  done
  [ -n "$id" ] || { echo "no window within 30 s"; cat "$work/tesselor.log"; kill "$pid"; exit 1; }
  info=$(xwininfo -id "$id")
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p')
  xdotool mousemove $((x + 320)) $((y + 240)) windowfocus "$id" 2>/dev/null
  sleep 3  # the first frames and the window's own start-up are over
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  hz=$(getconf CLK_TCK)
  kill -TERM "$pid"
  wait "$pid"
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {
    printf "idle for %d s: %.2f s of processor time, %.2f %% of one core\n", s, t / hz,
           100 * t / hz / s }'
  exit 0
fi

[ $# -ge 2 ] || { echo "usage: $0 TESSELOR DEMO_ROM [SECONDS]"; exit 1; }
for tool in xvfb-run xwininfo xdotool getconf; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is missing (make deps)"; exit 1; }
done
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$1" "$2" "${3:-10}" "$work"
