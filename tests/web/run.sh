#!/usr/bin/env bash
# The browser test: builds the web version, installs the test driver (npm ci) and runs it.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/web
if ! scripts/build_web.sh >build/web/build.log 2>&1; then
  echo "browser test: the web build failed (build/web/build.log):" >&2
  grep -E "error|FAILED" build/web/build.log | head -n 20 >&2
  exit 1
fi
(cd tests/web && npm ci --no-audit --no-fund --silent)
node tests/web/browser_test.mjs --site build/web/site --out build/web
# The areas and exhibition windows at phone size, by touch.
node tests/web/exhibit_touch.mjs --site build/web/site --out build/web
# Tap instead of drag: the first repair and exhibition by two taps each, at phone size by touch.
node tests/web/tap_tap_touch.mjs --site build/web/site --out build/web
# The whole tutorial, 0 to 16, at phone size by touch.
node tests/web/tutorial_touch.mjs --site build/web/site --out build/web
# And on a phone held on its side, and on one turned on its side and back at every target.
node tests/web/tutorial_touch.mjs --site build/web/site --out build/web --size 844x390
node tests/web/tutorial_touch.mjs --site build/web/site --out build/web --turn
# The settings window's sound, battery saver and save code (desktop to browser, page to page).
node tests/web/settings_touch.mjs --site build/web/site --out build/web --curio "${CURIO_NATIVE:-build/dev/curio}"
