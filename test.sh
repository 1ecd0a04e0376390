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
run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DFD_SANITIZE=ON
