#!/usr/bin/env bash
# Builds and runs every test three ways: a plain build with warnings as errors, then the
# whole suite under AddressSanitizer + UndefinedBehaviorSanitizer, then the threaded tests
# under ThreadSanitizer; the fuzz targets over their corpora; and the browser tests, which drive
# the web build in headless Chromium. Any failure fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="${GUNSIM_JOBS:-$(nproc)}"
export GTEST_COLOR=no
# The tests never need a display; the desktop host's screenshot tests use SDL's offscreen driver.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Each build compiles its sources eight to a unit (CMake's unity build): the same code and checks
# in about a third of the compiler's time. Developers' own builds compile file by file.
unity="-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8"

run() {  # run NAME CMAKE_ARGS... -- CTEST_ARGS...
  local name="$1"; shift
  local cmake_args=() ctest_args=() target=all
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  ctest_args=("$@")
  local dir="$root/build/$name"
  echo "=== $name: configure and build"
  cmake -S "$root" -B "$dir" -G Ninja -DGUNSIM_WERROR=ON $unity "${cmake_args[@]}" >/dev/null
  [ "$name" = "tsan" ] && target=thread_tests
  cmake --build "$dir" --target "$target" -j "$jobs"
  echo "=== $name: test"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "${ctest_args[@]}")
}

# Line tables are all a failing test's stack trace needs, and they keep builds quick.
run debug -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1
run asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DGUNSIM_SANITIZE=address,undefined" -DGUNSIM_BENCH=OFF
# The fuzz targets (fuzz/), built with clang under ASan + UBSan, each over its seed corpus and a
# few thousand mutated inputs.
echo "=== fuzz: configure and build"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DGUNSIM_FUZZ=ON "-DGUNSIM_SANITIZE=address,undefined" \
  -DGUNSIM_DESKTOP=OFF -DGUNSIM_BENCH=OFF -DBUILD_TESTING=OFF $unity >/dev/null
cmake --build "$root/build/fuzz" --target fuzz_all -j "$jobs"
echo "=== fuzz: run"
"$root/fuzz/run-fuzzers.sh" "$root/build/fuzz"
TSAN_OPTIONS="halt_on_error=1" run tsan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DGUNSIM_SANITIZE=thread -DGUNSIM_BENCH=OFF -DGUNSIM_DESKTOP=OFF

# The browser tests (tests/web): the web bundle, built once, is served to Debian's Chromium by
# every test file; the app's test compares its screens with the debug build's desktop pictures.
# puppeteer-core and ESLint come from the npm registry at the versions the lock file pins, without a browser.
echo "=== web: build"
GUNSIM_JOBS="$jobs" "$root/scripts/build-web.sh" $unity
echo "=== web: test"
(
  cd "$root/tests/web"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  # ESLint's recommended rules over the page's scripts, the service worker and these tests.
  npm run --silent lint
  GUNSIM_NATIVE="$root/build/debug/hosts/gunsim" node --test --test-reporter=spec
)
echo "=== all test runs passed"
