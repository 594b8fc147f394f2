#!/usr/bin/env bash
# Builds and runs every test three ways: a plain build with warnings as errors, then the
# whole suite under AddressSanitizer + UndefinedBehaviorSanitizer, then the threaded tests
# under ThreadSanitizer. Any failure fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
export GTEST_COLOR=no
# The tests never need a display; the desktop host's screenshot tests use SDL's offscreen driver.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() {  # run NAME CMAKE_ARGS... -- CTEST_ARGS...
  local name="$1"; shift
  local cmake_args=() ctest_args=() target=all
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  ctest_args=("$@")
  local dir="$root/build/$name"
  echo "=== $name: configure and build"
  cmake -S "$root" -B "$dir" -G Ninja -DGUNSIM_WERROR=ON "${cmake_args[@]}" >/dev/null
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
  -DGUNSIM_DESKTOP=OFF -DGUNSIM_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build/fuzz" --target fuzz_all -j "$jobs"
echo "=== fuzz: run"
"$root/fuzz/run-fuzzers.sh" "$root/build/fuzz"
TSAN_OPTIONS="halt_on_error=1" run tsan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DGUNSIM_SANITIZE=thread -DGUNSIM_BENCH=OFF -DGUNSIM_DESKTOP=OFF
echo "=== all test runs passed"
