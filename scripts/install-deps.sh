#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing. A line's second
# word names a command that stands for the package: when it is on PATH, nothing is installed
# (npm comes with some builds of node that conflict with Debian's npm package).
# Runs as root, or through sudo when it is there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
missing=()
for line in "${wanted[@]}"; do
  read -r pkg stand_in _ <<<"$line"
  if [ -n "${stand_in:-}" ] && command -v "$stand_in" >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
