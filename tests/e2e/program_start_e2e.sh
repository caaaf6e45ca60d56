#!/bin/sh
# The program as started from a shell, where its own process matters:
# - past the file-size limit (ulimit -f) a command that writes a file fails with a message and
#   exit code 2, instead of being ended by SIGXFSZ (exit code 153, nothing said);
# - after the rename that puts a saved file in place, its folder is flushed (fsync), so that
#   the new name survives a power loss (seen with strace, where it can trace the program);
# - without a display, a mistyped command is named as unknown (exit code 1) instead of ending
#   in Qt's abort (exit code 134).
#
#   program_start_e2e.sh PROGRAM ROM WORK_DIRECTORY
#
# Exit codes: 0 passed, 1 failed.
set -u

[ $# -ge 3 ] || { echo "usage: $0 PROGRAM ROM WORK_DIRECTORY"; exit 1; }
program=$1 rom=$2 work=$3
fail() {
  echo "FAILED: $*"
  echo "--- program output:"; cat "$work/err" 2>/dev/null
  exit 1
}
rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"

# An export of the demonstration's first level put back unchanged, into a new file: the whole
# ROM (hundreds of kilobytes) is written, far past a limit of 64 blocks.
"$program" export "$rom" --level 0:1 -o "$work/level" 2>"$work/err" || fail "export ended with $?"
(ulimit -f 64 && exec "$program" import "$rom" --level 0:1 "$work/level" -o "$work/out.bin") \
  >/dev/null 2>"$work/err"
code=$?
[ $code -eq 2 ] || fail "import past the file-size limit ended with $code, not 2"
grep -q "File too large" "$work/err" || fail "import past the file-size limit said nothing of it"
[ ! -e "$work/out.bin" ] || fail "import past the file-size limit left a part of out.bin"
echo "past the file-size limit: exit 2, 'File too large'"

# The folder is opened and flushed after the rename (checked from the system calls).
if command -v strace >/dev/null 2>&1 &&
   strace -o /dev/null true >/dev/null 2>&1; then
  (cd "$work" && exec strace -f -e trace=openat,fsync,rename,renameat2 -o "$work/trace" \
     "$program" import "$rom" --level 0:1 level -o synced.bin) >/dev/null 2>"$work/err" ||
    fail "import under strace ended with $?"
  awk '
    /rename.*"synced\.bin"/ && / = 0$/ { renamed = 1; next }
    renamed && /openat\(AT_FDCWD, "\.", .*O_DIRECTORY/ { fd = $NF }
    renamed && fd != "" && index($0, "fsync(" fd ")") && / = 0$/ { synced = 1 }
    END { exit synced ? 0 : 1 }' "$work/trace" || fail "the folder was not flushed after the rename"
  echo "after the rename: the folder flushed"
else
  echo "strace cannot trace here: the folder's flush is not checked"
fi

(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" inof x.bin) \
  >/dev/null 2>"$work/err"
code=$?
[ $code -eq 1 ] || fail "a mistyped command without a display ended with $code, not 1"
grep -q "unknown command 'inof'" "$work/err" || fail "a mistyped command was not named"
echo "mistyped command without a display: exit 1, 'unknown command'"
exit 0
