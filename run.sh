#!/usr/bin/env bash
# Sets up, builds (Release) and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target familydays
exec build/release/familydays "$@"
