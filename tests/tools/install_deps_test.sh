#!/bin/sh
# tools/install_deps.sh against stand-ins for dpkg-query, apt-get, sudo and id, one folder of
# them per case: which packages are installed, whose user runs it, what sudo does. The script
# sees only the stand-ins on its PATH; each records its calls in the case's log.
#   install_deps_test.sh SCRIPT WORK_FOLDER
set -u
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL [$case]: $1"
  echo "--- output:"
  cat "$dir/out"
  echo "--- calls:"
  cat "$dir/log"
  failures=$((failures + 1))
}

# make_case NAME UID SUDO APT_STATUS INSTALLED...: UID is a number, or "real" for the real id;
# SUDO is "none", "nopasswd" or "password" (asks for it on the terminal, fails without one).
make_case() {
  case=$1
  dir=$work/$1
  mkdir -p "$dir/bin"
  : >"$dir/log"
  : >"$dir/out"
  echo "$2" >"$dir/uid"
  echo "$4" >"$dir/apt_status"
  sudo_mode=$3
  shift 4
  echo " $* " >"$dir/installed"

  cat >"$dir/bin/dpkg-query" <<'EOF'
#!/bin/sh
# dpkg-query -W -f='${Status}' PACKAGE
read -r installed <"${0%/bin/*}/installed"
for package; do :; done
case " $installed " in
  *" $package "*) printf 'install ok installed' ;;
  *) echo "dpkg-query: no packages found matching $package" >&2; exit 1 ;;
esac
EOF
  cat >"$dir/bin/id" <<'EOF'
#!/bin/sh
read -r uid <"${0%/bin/*}/uid"
if [ -n "${AS_ROOT:-}" ]; then echo 0
elif [ "$uid" = real ]; then exec /usr/bin/id "$@"
else echo "$uid"; fi
EOF
  cat >"$dir/bin/apt-get" <<'EOF'
#!/bin/sh
here=${0%/bin/*}
read -r status <"$here/apt_status"
echo "apt-get $* (uid $(id -u), frontend ${DEBIAN_FRONTEND:-unset})" >>"$here/log"
[ "$1" = update ] || exit "$status"
EOF
  if [ "$sudo_mode" != none ]; then
    echo "$sudo_mode" >"$dir/sudo_mode"
    cat >"$dir/bin/sudo" <<'EOF'
#!/bin/sh
here=${0%/bin/*}
read -r mode <"$here/sudo_mode"
echo "sudo $*" >>"$here/log"
if [ "$1" = -n ]; then
  shift
  [ "$mode" = nopasswd ] || { echo "sudo: a password is required" >&2; exit 1; }
elif [ "$mode" = password ]; then
  if (: </dev/tty) 2>/dev/null; then
    echo "sudo asked for the password on the terminal" >>"$here/log"
  else
    echo "sudo: a terminal is required to read the password" >&2
    exit 1
  fi
fi
while [ $# -gt 0 ]; do
  case $1 in *=*) export "${1?}"; shift ;; *) break ;; esac
done
# Its own search path, as sudo's secure_path: the stand-ins first.
PATH=$here/bin:/usr/bin:/bin AS_ROOT=1 exec "$@"
EOF
  fi
  chmod a+rx "$dir" "$dir/bin" "$dir"/bin/*
  chmod a+rw "$dir/log" "$dir/out"
}

# run [PREFIX...]: runs the script of the case with no terminal (a session of its own), unless
# PREFIX gives one; at most 30 seconds (a prompt nobody answers would hang it).
run() {
  "$@" timeout 30 setsid -w env -i PATH="$dir/bin" /bin/sh "$script" "make run" b c d \
    >"$dir/out" 2>&1 </dev/null
  status=$?
}

expect_status() { [ "$status" = "$1" ] || fail "exit status $status, expected $1"; }
expect_log() {
  [ "$(cat "$dir/log")" = "$1" ] || fail "calls differ from the expected:
$1"
}
expect_output() { grep -qxF -- "$1" "$dir/out" || fail "no line: $1"; }

# The package lines the message prints, as a user would type them.
as_root="apt-get update && apt-get install -y --no-install-recommends c d"
with_sudo="sudo apt-get update && sudo apt-get install -y --no-install-recommends c d"
install_c_d="install -y --no-install-recommends c d"

make_case nothing_missing 1000 password 0 a b c d
run
expect_status 0
expect_log ""
[ -s "$dir/out" ] && fail "printed something"

make_case root 0 none 0 b
run
expect_status 0
expect_log "apt-get update (uid 0, frontend unset)
apt-get $install_c_d (uid 0, frontend noninteractive)"

make_case root_install_fails 0 none 100 b
run
expect_status 1
expect_output "    $as_root"
expect_output "then run \"make run\" again."

make_case passwordless_sudo 1000 nopasswd 0 b
run
expect_status 0
expect_log "sudo -n true
sudo apt-get update
apt-get update (uid 0, frontend unset)
sudo DEBIAN_FRONTEND=noninteractive apt-get $install_c_d
apt-get $install_c_d (uid 0, frontend noninteractive)"

# sudo wants a password and nothing can type it: sudo is asked only whether it can do without.
make_case sudo_needs_a_password 1000 password 0 b
run
expect_status 1
expect_log "sudo -n true"
expect_output "These Debian packages are needed and not installed: c d"
expect_output "    $with_sudo"
expect_output "then run \"make run\" again."

make_case no_sudo 1000 none 0 b
run
expect_status 1
expect_log ""
expect_output "These Debian packages are needed and not installed: c d"
expect_output "    $as_root"
expect_output "then run \"make run\" again."

# With a terminal sudo may ask for the password there (script(1) gives the run a terminal).
if command -v script >/dev/null 2>&1; then
  make_case sudo_asks_on_the_terminal 1000 password 0 b
  timeout 30 script -qec "env -i PATH='$dir/bin' /bin/sh '$script' 'make run' b c d" /dev/null \
    >"$dir/out" 2>&1 </dev/null
  status=$?
  expect_status 0
  expect_log "sudo -n true
sudo apt-get update
sudo asked for the password on the terminal
apt-get update (uid 0, frontend unset)
sudo DEBIAN_FRONTEND=noninteractive apt-get $install_c_d
sudo asked for the password on the terminal
apt-get $install_c_d (uid 0, frontend noninteractive)"
fi

# The same as a real user who is not root, when the test can become one.
if [ "$(/usr/bin/id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 &&
  setpriv --reuid=nobody --regid=nogroup --clear-groups /bin/sh -c "test -r '$script'"; then
  make_case real_user real password 0 b
  run setpriv --reuid=nobody --regid=nogroup --clear-groups
  expect_status 1
  expect_log "sudo -n true"
  expect_output "    $with_sudo"
fi

[ "$failures" = 0 ] || exit 1
echo "install_deps: every case as expected"
