#!/usr/bin/env bash
# Builds the app for the browser into build/web/ (static files only): the generated pictures and
# sounds with a native assetgen, then every library and the web host with Emscripten. Arguments
# go to the WebAssembly build's CMake configure (e.g. -DCMAKE_BUILD_TYPE=Debug).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="${GUNSIM_JOBS:-$(nproc)}"

# Emscripten's JavaScript optimiser needs node's acorn, which Debian keeps here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

echo "=== web: generated assets (native assetgen)"
tools="$root/build/web-tools"
cmake -S "$root" -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGUNSIM_DESKTOP=OFF -DGUNSIM_BENCH=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$tools" --target generated_assets -j "$jobs"

echo "=== web: WebAssembly build"
wasm="$root/build/web-cmake"
emcmake cmake -S "$root" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGUNSIM_WERROR=ON \
  "-DGUNSIM_GENERATED_ASSETS_DIR=$tools/generated-assets" "-DGUNSIM_WEB_OUT=$root/build/web" "$@" >/dev/null
target=all
if cmake --build "$wasm" --target help | grep -q '^web_bundle:'; then target=web_bundle; fi
cmake --build "$wasm" --target "$target" -j "$jobs"
echo "=== web: build/web is ready"
