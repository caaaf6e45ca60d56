#!/bin/sh
# End to end: the real tesselor program on the demonstration ROM under a virtual X server. It
# waits for the main window and takes screenshots until the view shows the level (the first
# zone's sky over its checkered ground). With SEND_KEY (our small X client) it then:
# - opens the Editor menu and types into it (Alt+E, V, S, arrows, H, O): no key reaches the
#   editor, so F3 finds nothing to save and the file stays as it was;
# - presses P and sees the level editor, holds the Right arrow and sees the view scroll;
# - paints a chunk with the mouse, chooses File > Exit, sees the question and cancels it: the
#   program keeps running;
# - holds F3 on the file made read-only: the save fails, and F3's release reaches the window
#   under the box; after Return on the box and a click on the menu bar the file is unchanged;
# - F3 then writes the ROM file, keeping the old one as a backup;
# - opens that file once more and sees the same first view;
# - with TO_SMD, does the same on a Super Magic Drive copy, which F3 keeps a Super Magic Drive
#   file;
# - makes the window large enough for twice the size (xdotool windowsize) and sees the level
#   drawn at twice the size (four times the sky pixels), as the view's default zoom, Fit, does.
# Each run is stopped with SIGTERM, and the program must end by itself with exit code 0.
#
#   demo_rom_e2e.sh TESSELOR DEMO_ROM WORK_DIRECTORY [SEND_KEY|none] [TO_SMD]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no xvfb-run on this machine).
set -u

if [ "${1:-}" = "--inside" ]; then
  shift
  tesselor=$1 rom=$2 work=$3 sendKey=$4 toSmd=$5
  log=$work/tesselor.log
  # The window's size and zoom are remembered here, not in the user's own settings.
  XDG_CONFIG_HOME=$work/config
  export XDG_CONFIG_HOME
  # The main window's title ends with this once a file is open ("demo.bin - Sonic the
  # Hedgehog 2 - Emerald Hill 1 - Tesselor v.50B"); the question box is captioned with the
  # bare program title.
  title=" - Tesselor v.50B"
  pid=""
  fail() {
    echo "FAILED: $*"
    echo "--- program output:"; cat "$log" 2>/dev/null
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    exit 1
  }
  alive() { kill -0 "$pid" 2>/dev/null; }

  # Finds the window and the part of it to look at; false while there is no such window. The
  # view is 640 x 480 under the menu bar (at most 50 pixels high), with the scroll bars and the
  # status bar under it: look at 600 x 400 pixels well inside it, whatever those sizes. Asked
  # again before each look, since the window may still be taking its final size.
  windowId() {
    xwininfo -root -tree 2>/dev/null | grep -F -- "$title\"" | head -n 1 | awk '{print $1}'
  }
  locate() {
    id=$(windowId)
    [ -n "$id" ] || return 1
    info=$(xwininfo -id "$id" 2>/dev/null) || return 1
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p')
    w=$(echo "$info" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
    h=$(echo "$info" | sed -n 's/.*Height: *\([0-9]*\).*/\1/p')
    [ -n "$w" ] && [ "$w" -ge 640 ] && [ "$h" -ge 480 ] || return 1
    crop="600x400+$((x + 20))+$((y + 50))"
  }

  # Moves the pointer to (X, Y) of the window and clicks BUTTON there, held for a few idle
  # steps as a hand holds it (the editors poll the buttons once a frame).
  click() {
    xdotool mousemove $((x + $1)) $((y + $2)) sleep 0.2 mousedown "$3" sleep 0.3 mouseup "$3" \
      sleep 0.2 || fail "cannot click at $1,$2"
  }

  # Waits (10 s at most) for FILE's modification time to differ from OLD.
  waitWritten() {
    i=0
    while [ $i -lt 40 ] && [ "$(stat -c %Y "$1")" = "$2" ]; do
      sleep 0.25
      i=$((i + 1))
    done
    [ "$(stat -c %Y "$1")" != "$2" ]
  }

  # Dates FILE back, so that a write shows as a new time; prints that old time.
  dateBack() {
    touch -d "2000-01-01 00:00:00" "$1" || fail "cannot date $1"
    stat -c %Y "$1"
  }

  # In the level editor: takes the chunk of a sky cell near the view's right edge (G), steps
  # two chunks on (Z, Z: the demonstration's second chunk is as empty as the sky) and paints
  # it there with the left button.
  paintAChunk() {
    locate || fail "no window"
    xdotool mousemove $((x + 600)) $((y + 110)) || fail "cannot move the pointer"
    sleep 0.3
    # One key at a time: the editor takes a key once it was seen released.
    for key in G Z Z; do
      "$sendKey" "$title" $key 50 || fail "cannot send $key"
      sleep 0.3
    done
    # The view shows the chosen chunk under the pointer before and after the click alike; the
    # question on Exit and the file F3 writes are what show that the level changed.
    click 600 110 1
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
    # The pointer over the view, where the object editor's keys act, wherever the window opened.
    xdotool mousemove $((x + 320)) $((y + 250)) || fail "cannot move the pointer"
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
    # Keys typed into an open menu belong to the menu: the arrows move in it without scrolling
    # the view, and Alt+E, V, S twice hides and shows the status lines again. No level byte
    # changed, so F3 finds nothing to save: the file keeps its time and gets no backup.
    locate || fail "no window"
    xdotool mousemove $((x + 320)) $((y + 250)) windowfocus --sync "$id" ||
      fail "cannot focus the window"
    for round in 1 2; do
      xdotool key --clearmodifiers alt+e sleep 0.4 key Down Down Up Right Left Up \
        sleep 0.2 key Escape sleep 0.2 key Escape sleep 0.3 || fail "cannot type into the menu"
      xdotool key --clearmodifiers alt+e sleep 0.4 key v sleep 0.3 key s sleep 0.5 ||
        fail "cannot choose Editor > Visibility > Status"
    done
    old=$(dateBack "$work/demo.bin")
    "$sendKey" "$title" F3 50 || fail "cannot send F3"
    sleep 2
    [ "$(stat -c %Y "$work/demo.bin")" = "$old" ] || fail "F3 wrote the ROM after keys typed into a menu"
    [ ! -e "$work/demo.bin.bak" ] || fail "F3 kept a backup although nothing changed"
    cmp -s "$work/demo.bin" "$rom" || fail "the ROM file changed"
    view "$work/after-menu.png" || fail "no view"
    changed=$(difference "$work/first-view.png" "$work/after-menu.png")
    echo "menu keys: ${changed:-0} pixels differ from the first view; F3 wrote nothing"
    [ "${changed:-1}" -le 200 ] || fail "keys typed into a menu changed the view"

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

    # A chunk painted with the mouse is an unsaved edit: File > Exit asks first, and Cancel
    # keeps the program and the edit.
    paintAChunk
    xdotool key --clearmodifiers alt+f || fail "cannot open the File menu"
    sleep 0.5
    xdotool key e || fail "cannot choose Exit"
    asked=""
    i=0
    while [ $i -lt 20 ]; do
      sleep 0.25
      if xwininfo -root -tree 2>/dev/null | grep -qF '"Tesselor v.50B"'; then asked=yes; break; fi
      i=$((i + 1))
    done
    [ -n "$asked" ] || fail "File > Exit with an unsaved edit asked nothing"
    xdotool key Escape || fail "cannot answer the question"
    sleep 1
    alive || fail "Cancel ended the program"
    echo "Exit with an unsaved edit asked first; Cancel kept the program running"

    # Ctrl+Z undoes the painted chunk: the level is again as it was read and the title loses
    # its star ("demo.bin* - ..."); Ctrl+Y paints it again for the write below.
    starred() { xwininfo -root -tree 2>/dev/null | grep -F -- "$title\"" | grep -qF 'demo.bin*'; }
    # Waits (5 s at most) for the star to be shown (yes) or gone (no).
    waitStar() {
      i=0
      while [ $i -lt 20 ]; do
        if starred; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
        sleep 0.25
        i=$((i + 1))
      done
      return 1
    }
    chord() {
      locate || fail "no window"
      xdotool mousemove $((x + 320)) $((y + 250)) windowfocus --sync "$id" ||
        fail "cannot focus the window"
      xdotool keydown ctrl sleep 0.1 keydown "$1" sleep 0.2 keyup "$1" sleep 0.1 keyup ctrl ||
        fail "cannot send Ctrl+$1"
    }
    waitStar yes || fail "the painted chunk left no star in the title"
    chord z
    waitStar no || fail "Ctrl+Z left the star in the title"
    chord y
    waitStar yes || fail "Ctrl+Y did not bring the edit back"
    echo "Ctrl+Z took the edit back and the star went; Ctrl+Y redid it"

    # F3 held while its save fails: its box comes up, the focus goes back to the main window
    # before F3 is released, so the release reaches the window the box blocks (Qt drops it).
    # Return closes the box and a click on the menu bar opens the File menu: with no new press
    # of F3, nothing may write the file. (The program refuses a read-only file by itself, root
    # or not.) All within half a second of the press, before the key would repeat.
    chmod 444 "$work/demo.bin" || fail "cannot make the ROM file read-only"
    locate || fail "no window"
    xdotool keydown F3 || fail "cannot press F3"
    box=""
    i=0
    while [ -z "$box" ] && [ $i -lt 10 ]; do
      sleep 0.05
      box=$(xwininfo -root -tree 2>/dev/null | grep -F '"File Save Error"' | head -n 1 | awk '{print $1}')
      i=$((i + 1))
    done
    xdotool windowfocus "$id" sleep 0.1 keyup F3 || fail "cannot release F3"
    [ -n "$box" ] || fail "F3 on a read-only file showed no box"
    chmod 644 "$work/demo.bin" || fail "cannot make the ROM file writable again"
    old=$(dateBack "$work/demo.bin")
    xdotool windowfocus --sync "$box" keydown Return sleep 0.1 keyup Return sleep 0.5 ||
      fail "cannot close the box with Return"
    xdotool mousemove $((x + 20)) $((y + 8)) sleep 0.3 click 1 sleep 1.5 ||
      fail "cannot click the menu bar"
    [ "$(stat -c %Y "$work/demo.bin")" = "$old" ] ||
      fail "the ROM was written after the box of a failed F3, with no new press"
    [ ! -e "$work/demo.bin.bak" ] || fail "a backup was kept with no new press of F3"
    cmp -s "$work/demo.bin" "$rom" || fail "the ROM file changed"
    xdotool key Escape sleep 0.3 || fail "cannot close the menu"
    echo "F3 released behind its box: the click on the menu bar wrote nothing"

    # F3: the ROM is written back to its file, and the file as it was is kept beside it.
    old=$(dateBack "$work/demo.bin")
    "$sendKey" "$title" F3 50 || fail "cannot send F3"
    waitWritten "$work/demo.bin" "$old" || fail "F3 did not write the ROM file"
    cmp -s "$work/demo.bin.bak" "$rom" || fail "no backup of the ROM as it was opened"
    echo "F3: the ROM file was written again, the old one kept as demo.bin.bak"
    stop

    # The written file opens on the same level, seen the same way.
    start "$work/demo.bin"
    waitForLevel "$work/reopened-view.png"
    changed=$(difference "$work/first-view.png" "$work/reopened-view.png")
    echo "reopened: ${changed:-0} pixels differ from the first view"
    [ "${changed:-1}" -le 2000 ] || fail "the written ROM does not open on the same level"

    if [ -n "$toSmd" ]; then
      # A Super Magic Drive copy stays one after F3, and opens again.
      stop
      "$toSmd" "$rom" "$work/demo.smd" || fail "cannot make the Super Magic Drive copy"
      start "$work/demo.smd"
      waitForLevel "$work/smd-view.png"
      "$sendKey" "$title" P 50 || fail "cannot send P"
      sleep 1
      paintAChunk
      old=$(dateBack "$work/demo.smd")
      "$sendKey" "$title" F3 50 || fail "cannot send F3"
      waitWritten "$work/demo.smd" "$old" || fail "F3 did not write the SMD file"
      marker=$(od -An -tx1 -j8 -N3 "$work/demo.smd" | tr -d ' ')
      [ "$marker" = "aabb06" ] || fail "F3 did not keep the Super Magic Drive container ($marker)"
      [ $(( $(stat -c %s "$work/demo.smd") % 16384 )) -eq 512 ] || fail "the SMD file has a bad size"
      echo "F3 on a Super Magic Drive copy kept it a Super Magic Drive file"
      stop
      start "$work/demo.smd"
      waitForLevel "$work/smd-reopened.png"
    fi
  fi

  # Fit: the window made larger than twice the image shows the level at twice its size, every
  # pixel a 2 x 2 square, so the sky covers four times as many screen pixels.
  skyPixels() {
    import -window root "$work/screen.png" 2>/dev/null &&
      convert "$work/screen.png" -crop "${w}x${h}+${x}+${y}" +repage -format %c histogram:info:- \
        2>/dev/null | grep -i "#4080E0" | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1
  }
  locate || fail "no window"
  before=$(skyPixels)
  xdotool windowsize "$id" 1400 1120 || fail "cannot resize the window"
  after=0
  i=0
  while [ $i -lt 20 ]; do
    sleep 0.25
    locate || continue
    after=$(skyPixels)
    [ "${after:-0}" -ge $(( ${before:-1} * 7 / 2 )) ] && break
    i=$((i + 1))
  done
  echo "resized to $w x $h: ${after:-0} sky pixels, ${before:-0} before"
  [ "${before:-0}" -ge 40000 ] || fail "too little sky before the resize"
  [ "${after:-0}" -ge $(( ${before:-1} * 7 / 2 )) ] || fail "the level is not drawn larger"
  [ "${after:-0}" -le $(( ${before:-1} * 9 / 2 )) ] || fail "the level is drawn larger than 2x"
  stop
  echo "passed"
  exit 0
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (make deps installs it): skipped"
  exit 77
fi
[ $# -ge 3 ] || { echo "usage: $0 TESSELOR DEMO_ROM WORK_DIRECTORY [SEND_KEY|none]"; exit 1; }
tesselor=$1 rom=$2 work=$3 sendKey=${4:-none} toSmd=${5:-}
[ -x "$tesselor" ] || { echo "FAILED: no program $tesselor"; exit 1; }
[ -f "$rom" ] || { echo "FAILED: no demonstration ROM $rom"; exit 1; }
[ "$sendKey" = none ] || [ -x "$sendKey" ] || { echo "FAILED: no program $sendKey"; exit 1; }
for tool in xwininfo xdotool import convert compare stat touch timeout cmp od chmod; do
  command -v $tool >/dev/null 2>&1 || { echo "FAILED: $tool is missing (make deps)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work" || exit 1
# Everything inside is bounded; the outer limit guards against a stuck X server.
exec timeout -k 5 370 xvfb-run -a -s "-screen 0 1600x1200x24" \
  sh "$0" --inside "$tesselor" "$rom" "$work" "$sendKey" "$toSmd"
