#!/bin/sh
# The program as a desktop user gets it. `cmake --install` into a temporary prefix puts the
# program, its data, its compression libraries, its menu entry, icon and MIME types in place, and
# the menu entry passes desktop-file-validate. Under a virtual X server, with a configuration
# folder of its own and started from an empty folder (so that nothing is found by accident), the
# installed program opens a copy of the demonstration ROM with no error box (it found its data),
# and:
# - shows the program's icon on its window;
# - remembers the ROM in the settings file (File > Open Recent);
# - on F5 saves and starts the play-test command of the settings: a stand-in emulator script
#   receives the ROM's path (with a space in it) and a word holding a space and ';' whole, which
#   only happens when no shell splits the command;
#   the editor goes on and may end while the emulator plays on;
# - with a command naming a program that is not there, F5 shows the one "Play-Test" message.
# Each run is stopped with SIGTERM and must end by itself with exit code 0.
#
#   desktop_e2e.sh BUILD_DIRECTORY WORK_DIRECTORY SEND_KEY
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no xvfb-run, or no SEND_KEY).
set -u

if [ "${1:-}" = "--inside" ]; then
  shift
  prefix=$1 work=$2 sendKey=$3
  installed=$prefix/bin/tesselor
  log=$work/tesselor.log
  title=" - Tesselor v.50B"
  roms="$work/my roms"
  rom="$roms/demo.bin"
  conf=$work/config/Tesselor/Tesselor.conf
  pid=""
  fail() {
    echo "FAILED: $*"
    echo "--- program output:"; cat "$log" 2>/dev/null
    echo "--- settings:"; cat "$conf" 2>/dev/null
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    exit 1
  }
  alive() { kill -0 "$pid" 2>/dev/null; }
  window() { xwininfo -root -tree 2>/dev/null | grep -F -- "$1\"" | head -n 1 | awk '{print $1}'; }
  # Waits (30 s at most) for a window whose name ends with TEXT.
  waitWindow() {
    i=0
    until [ -n "$(window "$1")" ]; do
      alive || fail "the program ended before the window \"$1\" appeared"
      [ $i -lt 60 ] || fail "no window \"$1\" within 30 s"
      sleep 0.5
      i=$((i + 1))
    done
  }
  # The installed program alone: no data in the folder it starts in, none in the XDG folders.
  start() {
    # On the virtual X server, whatever platform plugin the caller chose.
    (cd "$work/empty" && QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/none \
       XDG_DATA_DIRS=$work/none exec "$installed" "$rom") >"$log" 2>&1 &
    pid=$!
    waitWindow "$title"
    sleep 1
    [ -z "$(window "File Read Error")" ] || fail "an error box: the data was not found"
  }
  stop() {
    kill -TERM "$pid" 2>/dev/null
    i=0
    while alive && [ $i -lt 40 ]; do sleep 0.25; i=$((i + 1)); done
    alive && fail "the program did not end on SIGTERM"
    wait "$pid"
    code=$?
    [ $code -eq 0 ] || fail "the program ended with code $code"
    pid=""
  }

  mkdir -p "$roms" "$work/empty" "$(dirname "$conf")" || fail "cannot make the folders"
  cp "$prefix/share/tesselor/demo.bin" "$rom" || fail "no demonstration ROM installed"
  # The stand-in emulator writes each argument on a line of its own, then plays until the test
  # lets it end.
  emulator=$work/emulator
  cat >"$emulator" <<SCRIPT || fail "cannot write the stand-in emulator"
#!/bin/sh
echo \$\$ >"$work/emulator.pid"
for a in "\$@"; do printf '%s\n' "\$a"; done >"$work/arguments".part && mv "$work/arguments.part" "$work/arguments"
i=0
while [ ! -e "$work/release" ] && [ \$i -lt 400 ]; do sleep 0.05; i=\$((i + 1)); done
SCRIPT
  chmod +x "$emulator" || fail "cannot make the stand-in emulator executable"
  # The value in double quotes, as the settings file wants a value holding ';'.
  printf "[playtest]\ncommand=\"%s --title 'a; b' {rom}\"\n" "$emulator" >"$conf"

  start
  # No icon theme is found here, so the window shows the icon built into the program.
  xprop -id "$(window "$title")" _NET_WM_ICON 2>&1 | grep -q "^_NET_WM_ICON(CARDINAL) = " ||
    fail "the window has no icon"
  "$sendKey" "$title" F5 50 || fail "cannot send F5"
  i=0
  while [ ! -s "$work/arguments" ] && [ $i -lt 40 ]; do sleep 0.25; i=$((i + 1)); done
  [ -s "$work/arguments" ] || fail "F5 did not start the stand-in emulator"
  printf -- "--title\na; b\n%s\n" "$rom" >"$work/expected"
  cmp -s "$work/arguments" "$work/expected" ||
    fail "the emulator got other arguments: $(cat "$work/arguments")"
  stop
  kill -0 "$(cat "$work/emulator.pid")" 2>/dev/null || fail "the emulator ended with the editor"
  touch "$work/release"
  grep -qxF "rom1=$rom" "$conf" || fail "the ROM is not in the recent list of the settings"
  grep -q "^geometry=" "$conf" || fail "the window's geometry is not remembered"

  printf "[playtest]\ncommand=%s/no-such-emulator {rom}\n" "$work" >"$conf"
  start
  "$sendKey" "$title" F5 50 || fail "cannot send F5"
  waitWindow "Play-Test"
  stop
  echo "passed"
  exit 0
fi

[ $# -ge 3 ] || { echo "usage: $0 BUILD_DIRECTORY WORK_DIRECTORY SEND_KEY"; exit 1; }
build=$1 work=$2 sendKey=$3
if ! command -v xvfb-run >/dev/null 2>&1 || [ "$sendKey" = none ]; then
  echo "xvfb-run or the X headers are missing (make deps installs them): skipped"
  exit 77
fi
for tool in xwininfo xprop desktop-file-validate cmake cmp; do
  command -v $tool >/dev/null 2>&1 || { echo "FAILED: $tool is missing (make deps)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work" || exit 1
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { echo "FAILED: cmake --install"; cat "$work/install.log"; exit 1; }
for file in bin/tesselor share/tesselor/small.fnt share/tesselor/tedit.pcx \
            share/tesselor/s2obj.lst share/tesselor/readme.txt share/doc/tesselor/readme.txt \
            lib/tesselor/kens/nemesis.so share/applications/tesselor.desktop \
            share/icons/hicolor/scalable/apps/tesselor.svg share/mime/packages/tesselor.xml; do
  [ -f "$prefix/$file" ] || { echo "FAILED: $file was not installed"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/tesselor.desktop" ||
  { echo "FAILED: desktop-file-validate"; exit 1; }
exec timeout -k 5 200 xvfb-run -a -s "-screen 0 1600x1200x24" \
  sh "$0" --inside "$prefix" "$work" "$sendKey"
