#!/usr/bin/env bash
# Sets up, builds and runs every test, in the normal and in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

# The Release build is the one ./run.sh plays, so its warnings are checked here too.
run_build build/release -DCMAKE_BUILD_TYPE=Release
# The sanitizer build's windowed tests run the GL driver without its own thread: the leak check
# stops every thread at exit, and the driver's thread winding down at that moment once crashed it.
mesa_glthread=false run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DFD_SANITIZE=ON
