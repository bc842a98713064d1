#!/usr/bin/env bash
# Builds the browser version into build/web/site (index.html, curio.js, curio.wasm, curio.data).
# Usage: scripts/build_web.sh [Release|Debug]
set -euo pipefail
cd "$(dirname "$0")/.."
type=${1:-Release}
export NODE_PATH=/usr/share/nodejs
out=build/web
site=$out/site

scripts/subset_fonts.sh "$out/fonts" >/dev/null
if [ ! -f "$out/build.ninja" ] || ! grep -q "CMAKE_BUILD_TYPE:STRING=$type" "$out/CMakeCache.txt" 2>/dev/null; then
  emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DCURIO_TESTS=OFF \
    -DCURIO_BENCH=OFF -DCURIO_WERROR=ON -DCURIO_WEB_FONT_DIR="$PWD/$out/fonts" >/dev/null
fi
cmake --build "$out" --target curio -j"${CURIO_JOBS:-$(nproc)}" -- -l"$(nproc)"

mkdir -p "$site"
bin=$(find "$out" -maxdepth 2 -name curio.js -not -path "$site/*" | head -n 1)
[ -n "$bin" ] || { echo "build_web: curio.js was not built" >&2; exit 1; }
dir=$(dirname "$bin")
for f in index.html curio.js curio.wasm curio.data; do
  cp -f "$dir/$f" "$site/$f"
done
echo "web build: $site"
