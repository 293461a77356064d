#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then builds the libraries with Clang and without the window (no SDL or GL),
# so neither the other compiler nor a headless build breaks unseen. COMMANDO_JOBS sets the
# number of build and test jobs (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${COMMANDO_JOBS:-$(nproc)}
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan -j "$jobs"
ctest --preset debug-asan -j "$jobs"
cmake --preset clang-headless >/dev/null
cmake --build --preset clang-headless -j "$jobs"
