#!/usr/bin/env bash
# Writes hosts/main/startup-order.txt, the order in which optimised builds lay out the app's
# functions (cmake/StartupOrder.cmake): first what a launch runs before its first frame, then
# what the first frame adds, then what the rest of the first second adds, each part sorted by
# name. The functions are read off callgrind runs of the headless executable on a new data
# directory. Run it after changing what a launch does; the linker skips names it no longer
# finds, and functions missing from the list are laid out after those on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
command -v valgrind >/dev/null || { echo "update-startup-order: needs valgrind" >&2; exit 1; }
out="$root/hosts/main/startup-order.txt"
# The names do not depend on the order they are laid out in, nor on whether there is one.
[ -e "$out" ] || : >"$out"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target gunsim
exe="$build/hosts/gunsim"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The names (as the linker spells them) of the executable's functions that `wait SECONDS` runs.
functions_run_by() {
  printf 'wait %s\n' "$1" >"$work/script.txt"
  rm -rf "$work/data"
  valgrind --tool=callgrind --demangle=no --compress-strings=no --callgrind-out-file="$work/calls" \
    "$exe" --headless --data-dir "$work/data" --script "$work/script.txt" >/dev/null 2>&1
  # fn= lines name the functions of the object of the ob= line above them; a name that
  # callgrind marks with a recursion depth ('2) is the same function.
  awk -v exe="$exe" '/^ob=/ { inExe = (substr($0, 4) == exe) } /^fn=/ && inExe { print substr($0, 4) }' \
    "$work/calls" | sed "s/'[0-9]*\$//" | grep -v -e '^0x' -e '^(' | LC_ALL=C sort -u
}

functions_run_by 0 >"$work/launch"
functions_run_by 0.016 >"$work/frame"
functions_run_by 1 >"$work/second"
{
  # The entry point runs before anything else; callgrind does not see it.
  echo _start
  cat "$work/launch"
  LC_ALL=C comm -13 "$work/launch" "$work/frame"
  LC_ALL=C sort -u "$work/launch" "$work/frame" | LC_ALL=C comm -13 - "$work/second"
} >"$out"
echo "update-startup-order: $(wc -l <"$out") functions in ${out#"$root"/}"
