#!/bin/sh
# Installs the Debian packages of the build that are missing, for `make` (its deps target):
#   install_deps.sh NEXT PACKAGE...
# NEXT is what the user ran ("make run"), named in the message that says to run it again.
#
# As root it runs apt-get itself; otherwise through sudo, when sudo can run without asking for
# a password (sudo -n) or there is a terminal for it to ask in. Otherwise, or when installing
# fails, one message names the missing packages, the command to run as root and what to run
# after it, and the exit code is 1. Nothing missing: no output, exit code 0.
set -u

next=$1
shift

if ! command -v dpkg-query >/dev/null 2>&1; then
  printf '%s\n' "$next: this machine has no dpkg-query, so the Debian packages the build needs" \
    "cannot be checked or installed here. They are: $*" >&2
  exit 1
fi

missing=
for package in "$@"; do
  case "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" in
    "install ok installed") ;;
    *) missing="$missing $package" ;;
  esac
done
[ -n "$missing" ] || exit 0
missing=${missing# }

has_terminal() { (: </dev/tty) 2>/dev/null; }

# Prints the message and fails. $1 says why nothing was installed; $2 is "sudo " or "".
give_up() {
  printf '\n%s\n%s\n\n    %s\n\n%s\n' \
    "These Debian packages are needed and not installed: $missing" \
    "$1 Install them as root:" \
    "${2}apt-get update && ${2}apt-get install -y --no-install-recommends $missing" \
    "then run \"$next\" again." >&2
  exit 1
}

if [ "$(id -u)" = 0 ]; then
  echo "Installing: $missing"
  # $missing is split into the package names on purpose.
  # shellcheck disable=SC2086
  { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y \
    --no-install-recommends $missing; } || give_up "Installing them failed (above)." ""
elif ! command -v sudo >/dev/null 2>&1; then
  give_up "Installing them takes root, and there is no sudo here." ""
elif sudo -n true 2>/dev/null || has_terminal; then
  echo "Installing with sudo: $missing"
  # shellcheck disable=SC2086
  { sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y \
    --no-install-recommends $missing; } || give_up "Installing them with sudo failed (above)." \
    "sudo "
else
  give_up "sudo needs a password here and there is no terminal to ask for it in." "sudo "
fi
