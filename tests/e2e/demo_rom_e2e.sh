#!/bin/sh
# End to end: the real tesselor program on the demonstration ROM under a virtual X server. It
# waits for the main window and takes screenshots until the view shows the level (the first
# zone's sky over its checkered ground). With SEND_KEY (our small X client) it then presses P
# and sees the level editor, holds the Right arrow and sees the view scroll, presses F3 and sees the ROM file written again, and
# opens that file once more to see the same first view. Each run is stopped with SIGTERM, and
# the program must end by itself with exit code 0.
#
#   demo_rom_e2e.sh TESSELOR DEMO_ROM WORK_DIRECTORY [SEND_KEY|none]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no xvfb-run on this machine).
set -u

if [ "${1:-}" = "--inside" ]; then
  shift
  tesselor=$1 rom=$2 work=$3 sendKey=$4
  log=$work/tesselor.log
  title="Tesselor v.50B"
  pid=""
  fail() {
    echo "FAILED: $*"
    echo "--- program output:"; cat "$log" 2>/dev/null
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    exit 1
  }
  alive() { kill -0 "$pid" 2>/dev/null; }

  # Finds the window and the part of it to look at; false while there is no such window. The
  # view is the window's bottom-left 640 x 480 less the horizontal scroll bar: look at 600 x 400
  # pixels well inside it, whatever the menu bar's and the bars' sizes. Asked again before each
  # look, since the window may still be taking its final size.
  locate() {
    info=$(xwininfo -name "$title" 2>/dev/null) || return 1
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p')
    w=$(echo "$info" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
    h=$(echo "$info" | sed -n 's/.*Height: *\([0-9]*\).*/\1/p')
    [ -n "$w" ] && [ "$w" -ge 640 ] && [ "$h" -ge 480 ] || return 1
    crop="600x400+$((x + 20))+$((y + h - 470))"
  }

  # Starts the program on FILE and waits (30 s at most) for its window.
  start() {
    "$tesselor" "$1" >"$log" 2>&1 &
    pid=$!
    i=0
    until locate; do
      alive || fail "the program ended before its window appeared"
      [ $i -lt 60 ] || fail "no window \"$title\" of at least 640 x 480 within 30 s"
      sleep 0.5
      i=$((i + 1))
    done
  }

  # The view of the screen now, into FILE.
  view() {
    import -window root "$work/screen.png" 2>/dev/null &&
      convert "$work/screen.png" -crop "$crop" +repage "$1" 2>/dev/null
  }

  # Waits (20 s at most) for the first view of the demonstration ROM, saved into FILE: the
  # first zone's sky over a good part of it, both squares of its ground, a handful of other
  # colours (grass, flowers, sprites, status text), and no smooth shading of a dialog. Colours
  # as the editor shows them: each of the game's components 0-7 times 32.
  waitForLevel() {
    count() { echo "$histogram" | grep -i "$1" | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1; }
    drawn=""
    i=0
    while [ $i -lt 40 ]; do
      alive || fail "the program ended before drawing the level"
      if locate && view "$1"; then
        histogram=$(convert "$1" -format %c histogram:info:- 2>/dev/null)
        colours=$(echo "$histogram" | grep -c .)
        sky=$(count "#4080E0") dark=$(count "#602000") light=$(count "#A06020")
        if [ "${sky:-0}" -ge 40000 ] && [ "${dark:-0}" -ge 5000 ] && [ "${light:-0}" -ge 5000 ] &&
           [ "$colours" -ge 8 ] && [ "$colours" -le 128 ]; then
          drawn=yes
          break
        fi
      fi
      sleep 0.5
      i=$((i + 1))
    done
    echo "window at $x,$y, $w x $h; view $1: $colours colours; sky ${sky:-0} pixels, ground" \
         "${dark:-0} + ${light:-0}"
    [ -n "$drawn" ] || fail "the view does not show the demonstration level"
  }

  # Stops the program with SIGTERM: it closes its window and ends with 0 by itself.
  stop() {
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
  }

  # Pixels that differ between two views.
  difference() {
    compare -metric AE "$1" "$2" null: 2>&1 | sed 's/[^0-9].*//'
  }

  # The program opens a copy, so nothing can change the build's ROM.
  cp "$rom" "$work/demo.bin" || fail "cannot copy $rom"
  start "$work/demo.bin"
  waitForLevel "$work/first-view.png"

  if [ "$sendKey" != none ]; then
    # P: the level editor on plane A, with its own status lines and the chunk preview.
    "$sendKey" "$title" P 50 || fail "cannot send a key to the window"
    changed=0
    i=0
    while [ $i -lt 20 ]; do
      sleep 0.25
      view "$work/level-editor.png" || continue
      changed=$(difference "$work/first-view.png" "$work/level-editor.png")
      [ "${changed:-0}" -ge 50 ] && break
      i=$((i + 1))
    done
    echo "P: ${changed:-0} pixels of the view changed"
    [ "${changed:-0}" -ge 50 ] || fail "the view did not change to the level editor on P"

    # Right arrow, held for a few idle steps: the level editor's view scrolls right.
    "$sendKey" "$title" Right 200 || fail "cannot send a key to the window"
    changed=0
    i=0
    while [ $i -lt 20 ]; do
      sleep 0.25
      view "$work/after-right.png" || continue
      changed=$(difference "$work/level-editor.png" "$work/after-right.png")
      [ "${changed:-0}" -ge 5000 ] && break
      i=$((i + 1))
    done
    echo "Right arrow: ${changed:-0} pixels of the view changed"
    [ "${changed:-0}" -ge 5000 ] || fail "the view did not scroll on the Right arrow"

    # F3: the ROM is written back to its file. The program holds the file's bytes since it
    # opened it, so dating the file back tells a written file by its new time.
    touch -d "2000-01-01 00:00:00" "$work/demo.bin" || fail "cannot date $work/demo.bin"
    old=$(stat -c %Y "$work/demo.bin")
    "$sendKey" "$title" F3 50 || fail "cannot send F3"
    i=0
    while [ $i -lt 40 ] && [ "$(stat -c %Y "$work/demo.bin")" = "$old" ]; do
      sleep 0.25
      i=$((i + 1))
    done
    [ "$(stat -c %Y "$work/demo.bin")" != "$old" ] || fail "F3 did not write the ROM file"
    echo "F3: the ROM file was written again"
    stop

    # The written file opens on the same level, seen the same way.
    start "$work/demo.bin"
    waitForLevel "$work/reopened-view.png"
    changed=$(difference "$work/first-view.png" "$work/reopened-view.png")
    echo "reopened: ${changed:-0} pixels differ from the first view"
    [ "${changed:-1}" -le 2000 ] || fail "the written ROM does not open on the same level"
  fi
  stop
  echo "passed"
  exit 0
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (make deps installs it): skipped"
  exit 77
fi
[ $# -ge 3 ] || { echo "usage: $0 TESSELOR DEMO_ROM WORK_DIRECTORY [SEND_KEY|none]"; exit 1; }
tesselor=$1 rom=$2 work=$3 sendKey=${4:-none}
[ -x "$tesselor" ] || { echo "FAILED: no program $tesselor"; exit 1; }
[ -f "$rom" ] || { echo "FAILED: no demonstration ROM $rom"; exit 1; }
[ "$sendKey" = none ] || [ -x "$sendKey" ] || { echo "FAILED: no program $sendKey"; exit 1; }
for tool in xwininfo import convert compare stat touch timeout; do
  command -v $tool >/dev/null 2>&1 || { echo "FAILED: $tool is missing (make deps)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work" || exit 1
# Everything inside is bounded; the outer limit guards against a stuck X server.
exec timeout -k 5 170 xvfb-run -a -s "-screen 0 1024x768x24" \
  sh "$0" --inside "$tesselor" "$rom" "$work" "$sendKey"
