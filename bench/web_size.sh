#!/usr/bin/env bash
# Download size of the web build (html + js + wasm + data), raw and gzip -9. Target: gzip <= 1 MB.
# Usage: bench/web_size.sh [site dir]   (default build/web/site; run scripts/build_web.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build/web/site}
total_raw=0
total_gz=0
for f in index.html curio.js curio.wasm curio.data; do
  [ -f "$site/$f" ] || { echo "web_size: $site/$f is missing (run scripts/build_web.sh)" >&2; exit 1; }
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9c "$site/$f" | wc -c)
  printf '%-12s %9d bytes  %9d gzip\n' "$f" "$raw" "$gz"
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
done
printf '%-12s %9d bytes  %9d gzip (target 1048576: %s)\n' total "$total_raw" "$total_gz" \
  "$([ "$total_gz" -le 1048576 ] && echo within || echo OVER)"
