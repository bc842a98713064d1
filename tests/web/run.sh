#!/usr/bin/env bash
# The browser test: builds the web version, installs the test driver (npm ci) and runs it.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build_web.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --silent)
node tests/web/browser_test.mjs --site build/web/site --out build/web
