#!/bin/sh
# The installed command line finds the program's data from any folder, as the window does.
# `cmake --install` puts the program into a temporary prefix; started from an empty folder, with
# XDG data folders and a home that hold nothing, the installed program reads its object lists
# and sprite sheets from the prefix's share/tesselor:
# - `info` and `render --objects` on the demonstration ROM say nothing of an object list;
# - the picture is the one the program in the build tree draws, whose data lies beside it (with
#   the lists missing every object would be a crossed box), and differs from the picture
#   without objects;
# - a list in the folder the program starts in is read before the installed one: a damaged one
#   there is reported as damaged.
#
#   installed_cli_e2e.sh BUILD_DIRECTORY WORK_DIRECTORY
#
# Exit codes: 0 passed, 1 failed.
set -u

[ $# -ge 2 ] || { echo "usage: $0 BUILD_DIRECTORY WORK_DIRECTORY"; exit 1; }
build=$1 work=$2
fail() {
  echo "FAILED: $*"
  echo "--- program output:"; cat "$work/err" 2>/dev/null
  exit 1
}
for tool in cmake cmp grep; do
  command -v $tool >/dev/null 2>&1 || fail "$tool is missing"
done
rm -rf "$work" && mkdir -p "$work/empty" "$work/none" "$work/config" "$work/local" ||
  fail "cannot make the folders"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
rom=$prefix/share/tesselor/demo.bin
[ -f "$rom" ] || fail "no demonstration ROM installed"

# Runs PROGRAM WORDS... in FOLDER with nothing of the caller's environment to find data by; what
# it prints to the error stream goes to $work/err.
run() {
  folder=$1
  shift
  (cd "$folder" && XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$work/none HOME=$work/none \
     XDG_CONFIG_HOME=$work/config exec "$@") >"$work/out" 2>"$work/err"
}
noListMessage() {
  ! grep -q "Object Def file" "$work/err" || fail "$1 reported an object list"
}

installed=$prefix/bin/tesselor
run "$work/empty" "$installed" info "$rom" || fail "info ended with code $?"
noListMessage "info"
grep -q "objects" "$work/out" || fail "info listed no objects"

run "$work/empty" "$installed" render "$rom" --level 0:1 --objects -o "$work/installed.png" ||
  fail "render --objects ended with code $?"
noListMessage "render --objects"
run "$work/empty" "$installed" render "$rom" --level 0:1 -o "$work/plain.png" ||
  fail "render ended with code $?"

# The build tree's program reads the data beside it.
run "$work/empty" "$build/src/app/tesselor" render "$rom" --level 0:1 --objects \
  -o "$work/built.png" || fail "the build tree's program ended with code $?"
noListMessage "the build tree's program"
cmp -s "$work/installed.png" "$work/built.png" ||
  fail "the installed program's picture is not the build tree's: objects not drawn from their lists"
! cmp -s "$work/installed.png" "$work/plain.png" || fail "the picture with objects shows none"

# A list in the start-up folder comes first.
printf 'not a list\n' >"$work/local/s2obj.lst" || fail "cannot write the local list"
run "$work/local" "$installed" render "$rom" --level 0:1 --objects -o "$work/local.png"
grep -q "Object Def file s2obj.lst is damaged" "$work/err" ||
  fail "the list in the start-up folder was not read first"
echo "passed"
exit 0
