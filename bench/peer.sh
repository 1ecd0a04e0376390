#!/usr/bin/env bash
# Runs the street benchmark in our engine and the same street in the peer engine (Godot 3,
# headless) in turn, several times per variant, and prints the ratio of our median frame to
# the peer's, pair by pair (the machine may be shared, so only pairs run together compare).
#   bench/peer.sh [RUNS]        RUNS pairs per variant (default 3); FRAMES overrides 3000
# Needs the Release build (build/release/bench/bench_street) and the peer project, found in
# PEER_DIR (default ../shared/peer/godot_street beside the repository).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-3}"
ours="${OURS:-$root/build/release/bench/bench_street}"
peer_src="${PEER_DIR:-$root/../shared/peer/godot_street}"
frames="${FRAMES:-3000}"

if ! command -v godot3-server >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
    echo "godot3-server is missing: apt-get install -y godot3-server" >&2
    exit 1
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq godot3-server
fi
[ -x "$ours" ] || { echo "build bench_street first: $ours" >&2; exit 1; }
[ -f "$peer_src/project.godot" ] || { echo "no peer project in $peer_src" >&2; exit 1; }

# The peer writes an import cache beside its project: run a private copy.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$peer_src" "$work/street"

median_us() { sed -n 's/.*median_us=\([0-9.]*\).*/\1/p' | tail -1; }

# variant name, then the counts STATIC CHARS BODIES TRIGGERS AGENTS
variants=(
  "full 300 4 40 10 12"
  "no-walkers 300 4 40 10 0"
  "static-only 300 0 0 0 0"
  "chars-only 0 4 0 0 0"
  "bodies-only 0 0 40 0 0"
  "triggers-only 0 0 0 10 0"
  "agents-only 0 0 0 0 12"
)

printf '%-14s %12s %12s %8s   %s\n' variant ours_us peer_us ratio "pairs (ours/peer)"
for v in "${variants[@]}"; do
  read -r name s c b t a <<<"$v"
  counts=(STATIC="$s" CHARS="$c" BODIES="$b" TRIGGERS="$t" AGENTS="$a" FRAMES="$frames")
  ratios=() our_all=() peer_all=()
  for ((i = 0; i < runs; ++i)); do
    o=$(env "${counts[@]}" "$ours" | median_us)
    p=$(env "${counts[@]}" godot3-server --path "$work/street" --fixed-fps 60 2>/dev/null | median_us)
    our_all+=("$o")
    peer_all+=("$p")
    ratios+=("$(awk -v o="$o" -v p="$p" 'BEGIN { printf "%.2f", (p > 0 ? o / p : 0) }')")
  done
  mid() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  printf '%-14s %12s %12s %8s   %s\n' "$name" "$(mid "${our_all[@]}")" "$(mid "${peer_all[@]}")" \
    "$(mid "${ratios[@]}")" "${ratios[*]}"
done
