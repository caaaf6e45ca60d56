#!/bin/sh
# End to end: the real tesselor program on the demonstration ROM under a virtual X server. It
# waits for the main window, takes screenshots until the level is drawn in the view (many
# distinct colours where the view is), then stops the program with SIGTERM and expects it to end
# by itself with exit code 0.
#
#   demo_rom_e2e.sh TESSELOR DEMO_ROM WORK_DIRECTORY
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no xvfb-run on this machine).
set -u

if [ "${1:-}" = "--inside" ]; then
  shift
  tesselor=$1 rom=$2 work=$3
  log=$work/tesselor.log
  shot=$work/screenshot.png
  title="Tesselor v.50B"
  fail() {
    echo "FAILED: $*"
    echo "--- program output:"; cat "$log" 2>/dev/null
    [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
    exit 1
  }
  alive() { kill -0 "$pid" 2>/dev/null; }

  # The program opens a copy, so nothing can change the build's ROM.
  cp "$rom" "$work/demo.bin" || fail "cannot copy $rom"
  "$tesselor" "$work/demo.bin" >"$log" 2>&1 &
  pid=$!

  # The window, within 30 seconds.
  geometry=""
  i=0
  while [ $i -lt 60 ]; do
    alive || fail "the program ended before its window appeared"
    info=$(xwininfo -name "$title" 2>/dev/null) && {
      x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p')
      y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p')
      w=$(echo "$info" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
      h=$(echo "$info" | sed -n 's/.*Height: *\([0-9]*\).*/\1/p')
      [ -n "$w" ] && [ "$w" -ge 640 ] && [ "$h" -ge 480 ] && { geometry=ok; break; }
    }
    sleep 0.5
    i=$((i + 1))
  done
  [ -n "$geometry" ] || fail "no window \"$title\" of at least 640 x 480 within 30 s"
  echo "window at $x,$y, $w x $h"

  # The view is the window's bottom-left 640 x 480 less the horizontal scroll bar: look at
  # 600 x 400 pixels well inside it, whatever the menu bar's and the bars' sizes.
  crop="600x400+$((x + 20))+$((y + h - 470))"
  # The first view of the demonstration ROM: Emerald Hill's sky over its checkered ground.
  # Colours as the editor shows them, each component of the game's 0-7 times 32.
  sky="#4080E0" dirtDark="#602000" dirtLight="#A06020"
  count() { echo "$histogram" | grep -i "$1" | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1; }
  drawn=""
  i=0
  while [ $i -lt 40 ]; do
    alive || fail "the program ended before drawing the level"
    if import -window root "$shot" 2>/dev/null; then
      histogram=$(convert "$shot" -crop "$crop" +repage -format %c histogram:info:- 2>/dev/null)
      colours=$(echo "$histogram" | grep -c .)
      skyPixels=$(count "$sky") dark=$(count "$dirtDark") light=$(count "$dirtLight")
      # A level: sky over a good part of it, both squares of the ground, a handful of other
      # colours (grass, flowers, sprites, status text), and no smooth shading of any dialog.
      if [ "${skyPixels:-0}" -ge 40000 ] && [ "${dark:-0}" -ge 5000 ] && \
         [ "${light:-0}" -ge 5000 ] && [ "$colours" -ge 8 ] && [ "$colours" -le 128 ]; then
        drawn=yes
        break
      fi
    fi
    sleep 0.5
    i=$((i + 1))
  done
  echo "screenshot $shot: $colours colours in the view; sky ${skyPixels:-0} pixels, ground" \
       "${dark:-0} + ${light:-0}"
  [ -n "$drawn" ] || fail "the view does not show the demonstration level"

  # Stopping: the program closes its window and ends with 0 by itself.
  kill -TERM "$pid"
  i=0
  while alive && [ $i -lt 40 ]; do
    sleep 0.25
    i=$((i + 1))
  done
  alive && fail "the program did not end within 10 s of SIGTERM"
  wait "$pid"
  code=$?
  pid=""
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code"
  echo "passed"
  exit 0
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (make deps installs it): skipped"
  exit 77
fi
[ $# -eq 3 ] || { echo "usage: $0 TESSELOR DEMO_ROM WORK_DIRECTORY"; exit 1; }
tesselor=$1 rom=$2 work=$3
[ -x "$tesselor" ] || { echo "FAILED: no program $tesselor"; exit 1; }
[ -f "$rom" ] || { echo "FAILED: no demonstration ROM $rom"; exit 1; }
for tool in xwininfo import convert timeout; do
  command -v $tool >/dev/null 2>&1 || { echo "FAILED: $tool is missing (make deps)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work" || exit 1
# Everything inside is bounded; the outer limit guards against a stuck X server.
exec timeout -k 5 150 xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$tesselor" "$rom" "$work"
