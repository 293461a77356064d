#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then builds the libraries with Clang and without the window (no SDL or GL),
# so neither the other compiler nor a headless build breaks unseen. COMMANDO_JOBS sets the
# number of build and test jobs (default: the machine's cores). The Clang build is a second
# full compile: on fewer than 4 cores it is skipped to keep the command within its time, unless
# COMMANDO_CLANG_CHECK=1 asks for it. Last, the browser build (scripts/build-web.sh; its
# libraries come from a cache after the first run) and its tests: the same traces under Node as
# from the desktop build, and the game in headless Chromium (web/tests/), once on a
# cross-origin-isolated page (the worker pool) and once on a plain one (a single thread).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${COMMANDO_JOBS:-$(nproc)}
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan -j "$jobs"
ctest --preset debug-asan -j "$jobs"
if [[ ${COMMANDO_CLANG_CHECK:-} == 1 || $(nproc) -ge 4 ]]; then
  cmake --preset clang-headless >/dev/null
  cmake --build --preset clang-headless -j "$jobs"
else
  echo "run-tests: Clang build skipped on $(nproc) cores (COMMANDO_CLANG_CHECK=1 runs it)"
fi
scripts/build-web.sh
web/tests/same_traces.sh build/debug-asan/app/commando
[[ -d web/tests/node_modules/playwright-core ]] || (cd web/tests && npm ci --no-audit --no-fund)
node web/tests/browser_test.js
node web/tests/browser_test.js --no-isolation
