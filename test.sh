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

run_build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DFD_SANITIZE=ON
