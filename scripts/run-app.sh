#!/usr/bin/env bash
# Builds the app (release) and runs it. Arguments go to the app: see the README.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGUNSIM_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target gunsim
exec "$root/build/release/hosts/gunsim" "$@"
