#!/usr/bin/env bash
# Native start -> first frame under Xvfb + Mesa, and peak memory, of the desktop build.
# Targets: first frame <= 0.45 s, peak RSS <= 120 MB. Reported, not asserted.
# Usage: bench/native_startup.sh [curio binary] [runs] [extra curio options, e.g. --demo]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/curio}
runs=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
[ -x "$bin" ] || { echo "native_startup: $bin is not built" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
firsts=()
walls=()
peaks=()
for i in $(seq "$runs"); do
  xvfb-run -a -s "-screen 0 1024x1024x24" /usr/bin/time -v "$bin" "$@" --frames 1 \
    --screenshot "$tmp/shot.png" --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err" || true
  first=$(grep -o 'first frame after [0-9]*' "$tmp/err" "$tmp/out" | grep -o '[0-9]*$' | head -n 1)
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {split($2, t, ":"); print t[1] * 60 + t[2]}' "$tmp/err")
  peak=$(awk -F': ' '/Maximum resident set size/ {print int($2 / 1024)}' "$tmp/err")
  echo "run $i: first frame ${first:-?} ms, process ${wall:-?} s, peak ${peak:-?} MB"
  firsts+=("${first:-999999}")
  walls+=("${wall:-0}")
  peaks+=("${peak:-0}")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
echo "start -> first frame: median $(median "${firsts[@]}") ms (target 450 ms);" \
  "whole run median $(median "${walls[@]}") s; peak memory median $(median "${peaks[@]}") MB (target 120 MB)"
